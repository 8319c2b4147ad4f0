/*
 * Builds the History table from kept runs ordered oldest first. HistoryTableOf gives each engine a
 * row, with the newest run's engines first. It then walks the runs from oldest to newest, filling
 * each engine's first page and its change since that engine's previous run. Tooltips are built
 * later, on request, from the stored runs by index. HistoryCsv writes the cells with the newest
 * run first.
 */
#include "results/history_table.h"

#include "results/change_look.h"
#include "search/results_csv.h"

#include <QHash>

#include <optional>

namespace results {

QString HistoryCell::Text() const {
  // A run that did not ask the engine shows blank, which sets it apart from the dash shown when a
  // run asked but could not check.
  if (!asked) return {};
  switch (first.kind) {
    case FirstPage::Kind::Found: return QString::number(first.page);
    case FirstPage::Kind::NotFound: return QStringLiteral("not found");
    case FirstPage::Kind::NotChecked: return QStringLiteral("\u2014");
  }
  // Reached only if kind holds a value outside the enum.
  return {};
}

namespace {

// Rebuilds an engine's earlier result from a kept run by matching the engine name, and returns
// nullopt when that run did not ask the engine.
std::optional<history::PreviousResult> ResultIn(const history::KeptRun& run, const QString& engine) {
  for (const history::KeptEngine& kept : run.engines)
    if (kept.engine == engine) return history::PreviousResult{kept, run.header.started, run.id};
  return std::nullopt;
}

}  // namespace

QString HistoryTable::ToolTip(std::size_t engine, std::size_t run) const {
  const HistoryCell& cell = cells[engine][run];
  // A previousRun of -1 means the engine had no earlier run, so there is nothing to compare and no
  // tooltip.
  if (cell.previousRun < 0) return {};
  return ChangeToolTip({cell.change, ResultIn(runs[std::size_t(cell.previousRun)], ranking.engines[engine].engine)});
}

HistoryTable HistoryTableOf(std::vector<history::KeptRun> runs) {
  HistoryTable table;
  QHash<QString, std::size_t> rowOf;
  // Walking newest to oldest lets the newest run that names an engine decide its row. For example,
  // runs A(x,y) then B(y,z) give rows y, z, x.
  for (auto run = runs.rbegin(); run != runs.rend(); ++run) {
    for (const history::KeptEngine& engine : run->engines) {
      if (rowOf.contains(engine.engine)) continue;
      rowOf.insert(engine.engine, table.ranking.engines.size());
      table.ranking.engines.push_back({engine.engine, std::vector<FirstPage>(runs.size())});
    }
  }
  // Every cell starts with asked false, so runs that did not ask an engine leave its cell blank.
  table.cells.assign(table.ranking.engines.size(), std::vector<HistoryCell>(runs.size()));

  // Each row's standing in its last run: a cell compares with it, never with a copy of that run's engine.
  std::vector<history::Standing> previous(table.ranking.engines.size());
  // Stays -1 until the row's engine first appears, which makes its first cell NoEarlierRun.
  std::vector<int> previousRun(table.ranking.engines.size(), -1);
  for (std::size_t r = 0; r < runs.size(); ++r) {
    table.ranking.runs.push_back(runs[r].header.started);
    for (const history::KeptEngine& engine : runs[r].engines) {
      const std::size_t row = rowOf.value(engine.engine);
      const history::Standing now = history::StandingOf(engine);
      FirstPage first = FirstPage::NotChecked();
      // A page above 0 means found; checked with no page means not found; anything else stays not
      // checked.
      if (now.firstPage > 0) first = FirstPage::Found(now.firstPage);
      else if (now.checked) first = FirstPage::NotFound();
      table.ranking.engines[row].runs[r] = first;
      const history::Change change =
          previousRun[row] < 0 ? history::Change::NoEarlierRun : history::ChangeBetween(now, previous[row]);
      table.cells[row][r] = {true, first, change, previousRun[row]};
      previous[row] = now;
      previousRun[row] = int(r);
    }
  }
  // The runs are moved in only after the loop, which still reads runs[r]. ToolTip later indexes
  // table.runs by a cell's previousRun.
  table.runs = std::move(runs);
  return table;
}

QByteArray HistoryCsv(const HistoryTable& table) {
  const auto& runs = table.ranking.runs;
  QStringList header{QStringLiteral("Search Engine")};
  // Run headers are reversed here so the columns read newest first, matching the cells reversed
  // below.
  for (auto run = runs.rbegin(); run != runs.rend(); ++run) header << RankscoutMod::CsvDate(*run);
  QByteArray csv = RankscoutMod::CsvLine(header);
  for (std::size_t e = 0; e < table.cells.size(); ++e) {
    QStringList fields{table.ranking.engines[e].engine};
    for (auto cell = table.cells[e].rbegin(); cell != table.cells[e].rend(); ++cell) fields << cell->Text();
    csv += RankscoutMod::CsvLine(fields);
  }
  return csv;
}

}  // namespace results
