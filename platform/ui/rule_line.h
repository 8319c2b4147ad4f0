#pragma once

#include <QColor>
#include <QRect>

class QFrame;
class QWidget;

namespace platform {

// A plain line of `colour` on `parent` at `geometry` (pixels); the windows
// draw their etched rules as a light and a dark line of this kind.
QFrame* MakeRuleLine(QWidget* parent, const QRect& geometry, const QColor& colour);

}  // namespace platform
