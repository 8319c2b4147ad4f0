#pragma once

// A site and words' kept runs as the History window shows them: a row per
// engine, a cell per run with the first page found and the change since the
// engine's run before, and the same as the chart's plain history.

#include "history/kept_run.h"
#include "history/rank_change.h"
#include "results/rank_history.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace results {

struct HistoryCell {
  bool asked = false;  // the run asked this engine at all
  FirstPage first;
  history::Change change = history::Change::NoEarlierRun;  // since the engine's last run before
  int previousRun = -1;                                     // that run; -1 with none

  // "3", "not found", "—" where the run could not check the engine, empty where it did not ask it.
  QString Text() const;
};

struct HistoryTable {
  RankHistory ranking;                          // runs oldest first, engines in rows' order
  std::vector<std::vector<HistoryCell>> cells;  // [engine][run], runs oldest first
  std::vector<history::KeptRun> runs;           // as read back: what each cell was compared with

  // "up — was page 3 on 12 Dec 2026"; empty with no earlier run. Made when
  // asked for, as a thousand runs' worth would take long to make at once.
  QString ToolTip(std::size_t engine, std::size_t run) const;
};

// `runs` oldest first, as the store reads them back. The engines come in the
// order the newest run asked them, then those only older runs asked.
HistoryTable HistoryTableOf(std::vector<history::KeptRun> runs);

// The table as CSV: "Search Engine", then a column per run, newest first,
// headed by its time; the cells as the table shows them.
QByteArray HistoryCsv(const HistoryTable& table);

}  // namespace results
