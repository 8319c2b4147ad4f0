/*
 * Runs five engines twice in the real results window against the fake web, once per history
 * backend. It checks the mark, tooltip and Previous Pages text each row gets by comparing a run
 * with the last kept run of the same words and site. Serve sets what each engine's two pages
 * return before a run. Each Run deletes the previous results window and shows a fresh one, and
 * that window keeps the run in the history the settings name. An engine's grid row is its box
 * number plus one, below the header row.
 */
#include "history/history_setting.h"
#include "history/history_store.h"
#include "history/rank_change.h"
#include "platform/process/locations.h"
#include "results/change_look.h"
#include "results/fixed_header_grid.h"
#include "results/frm_results.h"
#include "search/engine_boxes.h"
#include "search/ranking_run.h"
#include "tests/support/csv_records.h"
#include "tests/support/fake_web.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/qt_printers.h"
#include "tests/support/test_environment.h"
#include "tests/unit/history/kept_history.h"

#include <QFileInfo>
#include <QImage>
#include <QSettings>
#include <QTableWidgetItem>

#include <gtest/gtest.h>

namespace {

using namespace RankscoutMod;
using history::Change;
using testsupport::FakeResponse;

// kHit names the sample site on its page; kMiss names another host only.
const QByteArray kHit = "<p>1. <b>www.site.example</b></p>";
const QByteArray kMiss = "<p>1. www.other.example</p>";

struct Row {
  const char* engine;
  int box;
  const char* host;
};
// Box numbers index the engine boxes; grid rows are box + 1, so these rows are 2, 6, 22, 24 and
// 70.
constexpr Row kRows[] = {{"Alexa", 1, "alexa.test"},
                         {"AOL", 5, "aol.test"},
                         {"Google", 21, "google.test"},
                         {"HotBot", 23, "hotbot.test"},
                         {"Yahoo", 69, "yahoo.test"}};

// Five engines, two pages each, run in the real results window against the
// fake web, and kept in the history the settings name, as Find Ranking does:
// the SQLite file, or a database on the test's PostgreSQL server.
class ChangeMarks : public ::testing::TestWithParam<historytest::Backend> {
 protected:
  void SetUp() override {
    QString skipWhy;
    location = historytest::FreshLocation(GetParam(), &skipWhy);
    // FreshLocation gives an empty location, with a reason, when the backend cannot be used, and
    // the case is then skipped.
    if (location.isEmpty()) GTEST_SKIP() << skipWhy.toStdString();
    // Only the Postgres case writes the setting; the SQLite case relies on the history file, whose
    // existence the first test checks.
    if (GetParam() == historytest::Backend::Postgres)
      QSettings(platform::SettingsFile(), QSettings::IniFormat).setValue(QStringLiteral("History/Database"), location);
  }

  // Runs before SetUp, so the folder, captions and catalogue are ready even in a case that SetUp
  // then skips.
  ChangeMarks() {
    testsupport::EnterProgramFolder();
    for (int box = 0; box < kEngineBoxCount; ++box) inputs.boxes.captions[std::size_t(box)] = EngineBoxCaption(box);
    for (const Row& row : kRows) {
      inputs.boxes.ticked[std::size_t(row.box)] = true;
      // Each engine's address is its host, "/p" and the page number, which are the paths Serve
      // registers.
      catalogue.push_back({row.engine, 1, LastPage::StepTimesPagesPlusStep, row.host, {Text("/p"), PageValue(Page::Number)}});
    }
  }
  ~ChangeMarks() override { delete results::LoadedResults(); }

  // Each engine's two pages: "hit", "miss" or "closed" (not read).
  void Serve(const char* host, const char* first, const char* second) {
    const auto response = [](const char* what) {
      const QByteArray kind(what);
      // Any word other than "hit" or "miss", "closed" included, gives a closed connection.
      return kind == "hit" ? FakeResponse::Page(kHit) : kind == "miss" ? FakeResponse::Page(kMiss) : FakeResponse::Closed();
    };
    web.Serve(QStringLiteral("%1/p1").arg(QLatin1String(host)), response(first));
    web.Serve(QStringLiteral("%1/p2").arg(QLatin1String(host)), response(second));
  }

  // A reference returned by an earlier Run no longer refers to a live window after the next Run,
  // because this deletes that window.
  frmResults& Run() {
    delete results::LoadedResults();
    frmResults& window = results::LoadResults();
    RankingRun run(RequestOf(inputs, catalogue), DesktopRunOptions({}));
    window.ShowRun(run, inputs);
    return window;
  }

  static QImage Mark(const frmResults& window, int row) {
    const QTableWidgetItem* cell = window.Grid().item(row, 1);
    // A missing cell or an empty icon gives a null image, which the tests read as no mark.
    return cell ? cell->icon().pixmap(16, 16).toImage() : QImage();
  }
  // Rendered at the same 16×16 size as Mark, so the two images compare pixel for pixel.
  static QImage Expected(Change change) { return results::ChangeMark(change).pixmap(16, 16).toImage(); }

  SearchInputs inputs{"red shoes", "www.site.example", 1, {}};
  std::vector<EngineDefinition> catalogue;
  testsupport::FakeWeb web;
  testsupport::ProxyThrough proxy{web};
  testsupport::MessageBoxRecorder messages;
  QString location;
};

TEST_P(ChangeMarks, EachRowIsMarkedWithItsChangeSinceTheLastRunOfTheSameWordsAndSite) {
  Serve("alexa.test", "hit", "miss");
  Serve("aol.test", "hit", "miss");
  Serve("google.test", "miss", "hit");
  Serve("hotbot.test", "hit", "miss");
  Serve("yahoo.test", "miss", "miss");
  frmResults& first = Run();
  for (const Row& row : kRows) {
    EXPECT_TRUE(Mark(first, row.box + 1).isNull()) << row.engine << ": no earlier run, no mark";
    EXPECT_EQ(first.Grid().item(row.box + 1, 1)->toolTip(), "");
  }

  Serve("google.test", "hit", "miss");      // up from page 2
  Serve("hotbot.test", "miss", "miss");     // lost
  Serve("yahoo.test", "miss", "hit");       // new
  Serve("aol.test", "miss", "closed");      // a page not read: no fall
  frmResults& second = Run();
  const QString day = history::DayText(QDateTime::currentDateTime());
  // Rows follow box + 1. Alexa repeats hit then miss, so it is Unchanged. AOL was found on page 1,
  // but now page 1 misses and page 2 is not read, so it is NotCheckedNow and not Lost.
  const struct {
    int row;
    Change change;
    QString tip;
    QString previous;
  } expected[] = {
      {2, Change::Unchanged, "unchanged \u2014 was page 1 on " + day, "1 on " + day},
      {6, Change::NotCheckedNow, "not checked \u2014 was page 1 on " + day, "1 on " + day},
      {22, Change::Up, "up \u2014 was page 2 on " + day, "2 on " + day},
      {24, Change::Lost, "lost \u2014 was page 1 on " + day, "1 on " + day},
      {70, Change::New, "new \u2014 was not found on " + day, "not found on " + day},
  };
  const results::GridText printed = second.PrintText();
  // The second run adds Previous Pages as the last printed column.
  ASSERT_EQ(printed.rows[0].last(), "Previous Pages");
  for (const auto& e : expected) {
    EXPECT_EQ(Mark(second, e.row), Expected(e.change)) << e.row;
    EXPECT_EQ(second.Grid().item(e.row, 1)->toolTip(), e.tip);
    EXPECT_EQ(printed.rows[e.row].last(), e.previous) << e.row;
  }
  EXPECT_EQ(second.Grid().TextMatrix(22, 1), "1") << "the cell keeps its pages beside the mark";
  // Row 3 is box 2, which is not ticked.
  EXPECT_EQ(printed.rows[3].last(), "") << "a row the run did not write";

  // The saved file has the previous pages as its last column.
  const QString path = testsupport::TestRoot() + QStringLiteral("/results.csv");
  ASSERT_TRUE(second.SaveCsv(path));
  const auto records = testsupport::CsvRecords(testsupport::FileContents(path));
  // The CSV has a header and one record for each of the five ticked rows.
  ASSERT_TRUE(records && records->size() == 6u);
  EXPECT_EQ(records->at(0).last(), "Previous Pages");
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    // Records follow the grid's row order and start with the engine cell.
    EXPECT_EQ(records->at(i + 1).first(), second.Grid().TextMatrix(expected[i].row, 0));
    EXPECT_EQ(records->at(i + 1).last(), expected[i].previous);
  }
  EXPECT_TRUE(messages.shown().empty());

  // Both runs are in the history the settings name, and only there.
  QString error;
  const auto store = history::HistoryStore::Open(location, &error);
  ASSERT_TRUE(store) << error.toStdString();
  history::RunFilter filter;
  filter.site = inputs.webSite;
  // Both runs of the site are there.
  EXPECT_EQ(store->Runs(filter).size(), 2u);
  // The history file exists only for SQLite, so the Postgres case writes nothing to it.
  EXPECT_EQ(QFileInfo::exists(platform::HistoryFile()), GetParam() == historytest::Backend::Sqlite);
}

TEST_P(ChangeMarks, AnEngineThatCouldNotBeCheckedLastTimeSaysSoInsteadOfAChange) {
  // Page 2 is not read, so the first run could not check this engine.
  Serve("google.test", "miss", "closed");
  frmResults& first = Run();
  EXPECT_TRUE(Mark(first, 22).isNull());
  Serve("google.test", "hit", "miss");
  frmResults& second = Run();
  // NotCheckedThen is shown rather than New, even though page 1 finds the site now.
  EXPECT_EQ(Mark(second, 22), Expected(Change::NotCheckedThen));
  EXPECT_EQ(second.Grid().item(22, 1)->toolTip(),
            "not checked \u2014 could not be checked on " + history::DayText(QDateTime::currentDateTime()));
  EXPECT_EQ(second.PrintText().rows[22].last(), "not checked on " + history::DayText(QDateTime::currentDateTime()));
}

TEST_P(ChangeMarks, RunsOfOtherWordsOrAnotherSiteAreNotComparedWith) {
  for (const Row& row : kRows) Serve(row.host, "hit", "miss");
  Run();
  inputs.searchWords = QStringLiteral("blue shoes");
  frmResults& otherWords = Run();
  EXPECT_TRUE(Mark(otherWords, 22).isNull());
  inputs.searchWords = QStringLiteral("red shoes");
  inputs.webSite = QStringLiteral("site.example");
  frmResults& otherSite = Run();
  EXPECT_TRUE(Mark(otherSite, 22).isNull());
  EXPECT_EQ(otherSite.PrintText().rows[22].last(), "");
}

// Cases are named by BackendName, one for each backend.
INSTANTIATE_TEST_SUITE_P(Drivers, ChangeMarks,
                         ::testing::Values(historytest::Backend::Sqlite, historytest::Backend::Postgres),
                         [](const auto& info) { return historytest::BackendName(info.param); });

}  // namespace
