#include "history/history_store.h"
#include "history/rank_change.h"
#include "tests/unit/history/kept_history.h"

#include <gtest/gtest.h>

namespace {

using history::HistoryStore;
using history::KeptRun;
using history::RunFilter;
using historytest::Backend;
using historytest::Engine;
using historytest::Header;
using historytest::Keep;

const QDateTime kDay1(QDate(2026, 12, 10), QTime(9, 0));
const QDateTime kDay2(QDate(2026, 12, 12), QTime(9, 0));
const QDateTime kDay3(QDate(2026, 12, 13), QTime(9, 0));

RunFilter Filter(const QString& site, std::optional<QString> words = {}) {
  RunFilter filter;
  filter.site = site;
  filter.words = std::move(words);
  return filter;
}

// The same behaviour from both drivers.
class HistoryStoreTest : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    QString skipWhy;
    store = historytest::OpenFresh(GetParam(), &skipWhy);
    if (!skipWhy.isEmpty()) GTEST_SKIP() << skipWhy.toStdString();
    ASSERT_TRUE(store);
  }

  std::unique_ptr<HistoryStore> store;
};

TEST_P(HistoryStoreTest, GivesBackEveryKeptRunOldestFirstWithItsEnginesInOrder) {
  Keep(*store, Header("example.com", "red shoes", kDay2),
       {Engine("Google", {"2", "5"}, {"", "", "", "", ""}), Engine("AOL", {}, {"connection lost", "HTTP 503"})},
       history::RunState::Stopped);
  Keep(*store, Header("example.com", "red shoes", kDay1), {Engine("Teoma", {}, {""})});
  Keep(*store, Header("example.com", "blue shoes", kDay3), {Engine("Google", {"1"}, {""})});
  Keep(*store, Header("other.example", "red shoes", kDay3), {Engine("Google", {"1"}, {""})});

  QString error;
  const std::vector<KeptRun> runs = store->Runs(Filter("example.com", "red shoes"), &error);
  ASSERT_TRUE(error.isEmpty()) << error.toStdString();
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].header.started, kDay1);
  EXPECT_EQ(runs[0].state, history::RunState::Finished);
  const KeptRun& later = runs[1];
  EXPECT_EQ(later.header.started, kDay2);
  EXPECT_EQ(later.header.words, "red shoes");
  EXPECT_EQ(later.header.program, history::kCliProgram);
  EXPECT_EQ(later.state, history::RunState::Stopped);
  ASSERT_EQ(later.engines.size(), 2u);
  EXPECT_EQ(later.engines[0].engine, "Google");
  EXPECT_EQ(later.engines[0].pagesFound, (QStringList{"2", "5"}));
  EXPECT_EQ(later.engines[0].FirstPage(), 2);
  EXPECT_EQ(later.engines[1].engine, "AOL");
  EXPECT_EQ(later.engines[1].asked, 2);
  ASSERT_EQ(later.engines[1].outcomes.size(), 2u);
  EXPECT_EQ(later.engines[1].outcomes[1].page, "2");
  EXPECT_EQ(later.engines[1].outcomes[1].reason, "HTTP 503");
  EXPECT_FALSE(later.engines[1].Checked());

  // Every words of the site, from a day on, one engine.
  RunFilter filter = Filter("example.com");
  filter.since = kDay2;
  filter.engines = QStringList{"Google"};
  const std::vector<KeptRun> googleRuns = store->Runs(filter);
  ASSERT_EQ(googleRuns.size(), 2u);
  EXPECT_EQ(googleRuns[0].header.words, "red shoes");
  EXPECT_EQ(googleRuns[1].header.words, "blue shoes");
  for (const KeptRun& run : googleRuns) {
    ASSERT_EQ(run.engines.size(), 1u);
    EXPECT_EQ(run.engines[0].engine, "Google");
  }

  const std::vector<history::KeptQuery> queries = store->Queries();
  ASSERT_EQ(queries.size(), 3u);
  EXPECT_EQ(queries[2].site, "example.com");
  EXPECT_EQ(queries[2].words, "red shoes");
  EXPECT_EQ(queries[2].runs, 2);
  EXPECT_EQ(queries[2].lastRun, kDay2);
}

TEST_P(HistoryStoreTest, GivesEachEnginesLatestResultBeforeARun) {
  Keep(*store, Header("example.com", "red shoes", kDay1),
       {Engine("Google", {"3"}, {"", "", ""}), Engine("Teoma", {"1"}, {""})});
  Keep(*store, Header("example.com", "red shoes", kDay2), {Engine("Google", {"2"}, {"", ""})});
  Keep(*store, Header("example.com", "blue shoes", kDay3), {Engine("Google", {"1"}, {""})});

  const std::map<QString, history::PreviousResult> latest = store->LatestResults("example.com", "red shoes");
  ASSERT_EQ(latest.size(), 2u);
  EXPECT_EQ(latest.at("Google").result.FirstPage(), 2);
  EXPECT_EQ(latest.at("Google").runStarted, kDay2);
  EXPECT_EQ(latest.at("Teoma").runStarted, kDay1);

  const auto before = store->LatestResults("example.com", "red shoes", kDay2);
  EXPECT_EQ(before.at("Google").result.FirstPage(), 3);
}

TEST_P(HistoryStoreTest, ClearsOneSiteAndWordsOrAll) {
  Keep(*store, Header("example.com", "red shoes", kDay1), {Engine("Google", {"3"}, {"", "", ""})});
  Keep(*store, Header("example.com", "blue shoes", kDay2), {Engine("Google", {"1"}, {""})});
  QString error;
  ASSERT_TRUE(store->Clear("example.com", "red shoes", &error)) << error.toStdString();
  EXPECT_TRUE(store->Runs(Filter("example.com", "red shoes")).empty());
  EXPECT_TRUE(store->LatestResults("example.com", "red shoes").empty());
  EXPECT_EQ(store->Runs(Filter("example.com")).size(), 1u);
  ASSERT_TRUE(store->ClearAll(&error)) << error.toStdString();
  EXPECT_TRUE(store->Queries().empty());
}

INSTANTIATE_TEST_SUITE_P(Drivers, HistoryStoreTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& info) { return historytest::BackendName(info.param); });

}  // namespace
