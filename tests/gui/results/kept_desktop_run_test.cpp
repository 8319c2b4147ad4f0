/*
 * Checks what a finished desktop run leaves in the history store: one kept run for the site, with
 * each engine's pages found and page outcomes. When the history file is not a database, the run
 * shows one message and leaves the file untouched. When keeping history is turned off in the
 * settings, no file is written at all. BeforeTheRun lets a fixture change files or settings before
 * FinishedRun performs the run.
 */
#include "history/history_store.h"
#include "platform/process/locations.h"
#include "results/fixed_header_grid.h"
#include "tests/gui/results/finished_run.h"
#include "tests/support/test_environment.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <functional>

namespace {

using history::KeptRun;

// Something done before the run starts: the history file or the setting as the run finds them.
struct BeforeTheRun {
  // Listed as the first base, BeforeTheRun's constructor runs before FinishedRun's, because bases
  // are constructed in declaration order.
  explicit BeforeTheRun(const std::function<void()>& prepare) { prepare(); }
};

// If the store fails to open, this records a failed expectation and returns no runs, so the
// callers' size assertions fail instead of crashing.
std::vector<KeptRun> KeptRuns() {
  QString error;
  const auto store = history::HistoryStore::Open(platform::HistoryFile(), &error);
  EXPECT_TRUE(store) << error.toStdString();
  if (!store) return {};
  history::RunFilter filter;
  filter.site = QStringLiteral("example.com");
  return store->Runs(filter);
}

// Six thousand bytes of plain text lines, so the file exists but cannot be read as a database.
const QByteArray kNotADatabase = QByteArray("notes\n").repeated(1000);

class KeptDesktopRun : public testsupport::FinishedRun {
 protected:
  KeptDesktopRun() : FinishedRun("red shoes", "example.com", 3) {}
};

TEST_F(KeptDesktopRun, KeepsEachEngineWithItsPagesAndOutcomes) {
  EXPECT_TRUE(messages.shown().empty());
  const std::vector<KeptRun> runs = KeptRuns();
  ASSERT_EQ(runs.size(), 1u);
  const KeptRun& run = runs[0];
  EXPECT_EQ(run.header.program, history::kDesktopProgram);
  EXPECT_EQ(run.header.words, "red shoes");
  EXPECT_EQ(run.header.pagesToSearch, 3);
  EXPECT_EQ(run.state, history::RunState::Finished);
  ASSERT_EQ(run.engines.size(), 2u);
  EXPECT_EQ(run.engines[0].engine, "Google");
  EXPECT_EQ(run.engines[0].pagesFound, (QStringList{"1", "3"}));
  EXPECT_TRUE(run.engines[0].Checked());
  EXPECT_EQ(run.engines[1].engine, "HotBot");
  EXPECT_TRUE(run.engines[1].pagesFound.isEmpty());
  EXPECT_FALSE(run.engines[1].Checked());
  ASSERT_EQ(run.engines[1].outcomes.size(), 4u);
  EXPECT_EQ(run.engines[1].outcomes[3].reason, "connection lost");
}

class DamagedHistoryRun : private BeforeTheRun, public testsupport::FinishedRun {
 protected:
  DamagedHistoryRun()
      : BeforeTheRun([] {
          // The folder is made first so the file can be written where the history store will look
          // for it.
          QDir().mkpath(QFileInfo(platform::HistoryFile()).absolutePath());
          testsupport::WriteFile(platform::HistoryFile(), kNotADatabase);
        }),
        FinishedRun("red shoes", "example.com", 3) {}
};

TEST_F(DamagedHistoryRun, SaysSoOnceAfterTheRunWhichShowsEveryRowAndLeavesTheFile) {
  ASSERT_EQ(messages.shown().size(), 1u);
  EXPECT_TRUE(messages.shown()[0].prompt.contains(QStringLiteral("is not a database Rankscout can read")))
      << messages.shown()[0].prompt.toStdString();
  EXPECT_EQ(window->Grid().TextMatrix(22, 1), "1,3");
  EXPECT_EQ(window->Grid().TextMatrix(24, 4), QString::fromUtf8("3 of 4 pages — connection lost"));
  // The run must leave the unreadable file byte for byte as it was.
  EXPECT_EQ(testsupport::FileContents(platform::HistoryFile()), kNotADatabase);
}

class HistoryTurnedOffRun : private BeforeTheRun, public testsupport::FinishedRun {
 protected:
  HistoryTurnedOffRun()
      : BeforeTheRun([] {
          QSettings settings(platform::SettingsFile(), QSettings::IniFormat);
          // The QSettings object is destroyed at the end of the lambda, which writes the value to
          // the file before the run reads it.
          settings.setValue(QStringLiteral("History/Keep"), false);
        }),
        FinishedRun("red shoes", "example.com", 3) {}
};

TEST_F(HistoryTurnedOffRun, KeepsNothing) {
  EXPECT_TRUE(messages.shown().empty());
  EXPECT_FALSE(QFileInfo::exists(platform::HistoryFile()));
}

}  // namespace
