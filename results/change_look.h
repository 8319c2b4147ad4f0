#pragma once

// How a change since the last kept run looks in the windows: a mark beside a
// Ranking Page cell, a background in the History table.

#include "history/rank_change.h"

#include <QColor>
#include <QIcon>

namespace results {

// An arrow up or down, a plus for new, a cross for lost, an equals sign for
// unchanged, a question mark where a run could not check the engine; none
// with no earlier run.
QIcon ChangeMark(history::Change change);

// Green for up and new, red for down and lost, grey where the run could not
// check the engine; invalid (the table's own) otherwise.
QColor ChangeBackground(history::Change change);

}  // namespace results
