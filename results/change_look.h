#pragma once

// How a change since the last kept run shows in the windows: a mark beside a
// Ranking Page cell, a background in the History table, the previous pages in
// print and CSV.

#include "history/rank_change.h"

#include <QColor>
#include <QIcon>
#include <QString>

#include <optional>

namespace results {

// An arrow up or down, a plus for new, a cross for lost, an equals sign for
// unchanged, a question mark where a run could not check the engine; none
// with no earlier run.
QIcon ChangeMark(history::Change change);

// Green for up and new, red for down and lost, grey where the run could not
// check the engine; invalid (the table's own) otherwise.
QColor ChangeBackground(history::Change change);

// "1,3 on 12 Dec 2026", "not found on 12 Dec 2026", "not checked on 12 Dec
// 2026"; empty with no earlier run.
QString PreviousPagesText(const std::optional<history::PreviousResult>& previous);

// "up — was page 3 on 12 Dec 2026"; empty with no earlier run.
QString ChangeToolTip(const history::EngineChange& change);

}  // namespace results
