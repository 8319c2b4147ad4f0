#pragma once

// The command line's side of the rank history: keeping each run unless
// --no-history (in the history --database names, else the one the settings
// name), and `rankscout-cli history`, which prints what was kept.

#include "history/history_store.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace cli {

// The exit status of `history` when the history cannot be read.
inline constexpr int kHistoryUnreadable = 4;

struct HistoryChoice {
  bool keep = true;
  QString database;  // empty: the one the settings name
};

// Takes --no-history and --database out of a run's `arguments`. False, with
// `error`, when --database has no value.
bool TakeHistoryOptions(QStringList* arguments, HistoryChoice* choice, QString* error);

// The history a run is kept in; null when it is not kept or could not be
// opened (`problem` then says why).
std::unique_ptr<history::HistoryStore> OpenRunHistory(const HistoryChoice& choice, QString* problem);

// Whether `arguments` (the program's name first) ask for the history command.
bool IsHistoryCommand(const QStringList& arguments);

// `rankscout-cli history --site SITE [--words W] [--engines …] [--since DATE]
// [--format csv|json|table] [--database URL]`: every kept run of SITE, oldest
// first, one row per engine per run with its change since the run before.
int RunHistoryCommand(const QStringList& arguments, bool stdoutIsTerminal);

// The usage line and options of the history side, for the help text.
QString HistoryUsageText();

}  // namespace cli
