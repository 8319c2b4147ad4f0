/*
 * Checks results::HistoryTableOf over three kept runs, each asking a different set of engines. The
 * newest run decides the engine order, engines it did not ask come last, and runs and cells run
 * oldest first. A cell for an engine that a run did not ask is blank, and the next run's change is
 * measured against the last run that did ask. The same table gives tooltips and a CSV with CRLF
 * line ends.
 */
#include "results/history_table.h"
#include "tests/support/qt_printers.h"

#include <gtest/gtest.h>

namespace {

using history::Change;
using results::FirstPage;

// Each reason becomes one outcome labelled with its 1-based page number; empty reasons are used
// for pages read, and a reason such as HTTP 503 marks a page that could not be checked.
history::KeptEngine Engine(const QString& name, const QStringList& found, const QStringList& reasons) {
  history::KeptEngine engine{name, found, {}, reasons.size(), {}};
  for (qsizetype page = 0; page < reasons.size(); ++page)
    engine.outcomes.push_back({QString::number(page + 1), reasons[page]});
  return engine;
}

// All runs share one header apart from the id and the day of the month, so only the date tells
// them apart.
history::KeptRun KeptRun(qint64 id, int day, std::vector<history::KeptEngine> engines) {
  history::KeptRun run;
  run.id = id;
  run.header = {QDateTime(QDate(2026, 12, day), QTime(9, 0)), "example.com", "red shoes", 1, history::kCliProgram};
  run.engines = std::move(engines);
  return run;
}

// Engines in the order the newest run asked them; a run that did not ask one
// leaves a blank, and the next run that asks it compares with the last that did.
TEST(HistoryTable, AnEngineARunDidNotAskIsBlankAndItsNextRunComparesWithTheLastThatAskedIt) {
  // Bing is found on page 2 in run 1, not asked in run 2 and found on page 1 in run 3. Google is
  // asked only by runs 2 and 3, and its one page in run 2 fails. Lycos is asked only by run 1 and
  // is not found.
  const QStringList read{"", ""};
  const std::vector<history::KeptRun> runs = {
      KeptRun(1, 10, {Engine("Bing", {"2"}, read), Engine("Lycos", {}, read)}),
      KeptRun(2, 11, {Engine("Google", {}, {"", "HTTP 503"})}),
      KeptRun(3, 12, {Engine("Google", {"1"}, read), Engine("Bing", {"1"}, read)}),
  };
  const results::HistoryTable table = results::HistoryTableOf(runs);

  ASSERT_EQ(table.ranking.engines.size(), 3u);
  EXPECT_EQ(table.ranking.engines[0].engine, "Google");
  EXPECT_EQ(table.ranking.engines[1].engine, "Bing");
  EXPECT_EQ(table.ranking.engines[2].engine, "Lycos") << "asked only by an older run, last";
  ASSERT_EQ(table.ranking.runs.size(), 3u);
  EXPECT_EQ(table.ranking.runs.front().date(), QDate(2026, 12, 10)) << "oldest first";

  const auto& bing = table.cells[1];
  EXPECT_FALSE(bing[1].asked);
  EXPECT_EQ(bing[1].Text(), "");
  EXPECT_FALSE(bing[1].first.Checked()) << "the chart leaves a gap";
  // Run 2 did not ask Bing, so run 3 is compared with run 1: from page 2 to page 1 is Up.
  EXPECT_EQ(bing[2].change, Change::Up);
  EXPECT_EQ(table.ToolTip(1, 2), "up \u2014 was page 2 on 10 Dec 2026");

  const auto& google = table.cells[0];
  EXPECT_EQ(google[1].Text(), "\u2014");
  EXPECT_EQ(google[1].change, Change::NoEarlierRun);
  EXPECT_EQ(table.ToolTip(0, 1), "");
  // Google's previous asking run could not check its page, so there is no rank to compare with.
  EXPECT_EQ(google[2].change, Change::NotCheckedThen);
  EXPECT_EQ(table.ToolTip(0, 2), "not checked \u2014 could not be checked on 11 Dec 2026");
  EXPECT_EQ(table.ranking.engines[0].runs,
            (std::vector<FirstPage>{FirstPage::NotChecked(), FirstPage::NotChecked(), FirstPage::Found(1)}));
  EXPECT_EQ(table.cells[2][0].Text(), "not found");
  EXPECT_EQ(table.ranking.engines[2].runs[0], FirstPage::NotFound());

  const QByteArray csv = results::HistoryCsv(table);
  // CSV columns run newest first, the reverse of the cells: Bing is 1 in run 3, blank in run 2 and
  // 2 in run 1.
  EXPECT_TRUE(csv.endsWith("Lycos,,,not found\r\n")) << csv.toStdString();
  EXPECT_TRUE(csv.contains("\r\nBing,1,,2\r\n")) << csv.toStdString();
}

}  // namespace
