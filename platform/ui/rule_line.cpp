/*
 * Builds a child frame in one solid colour: the colour goes in the Window role, which auto-fill
 * paints as the background.
 */
#include "platform/ui/rule_line.h"

#include <QFrame>
#include <QPalette>

namespace platform {

QFrame* MakeRuleLine(QWidget* parent, const QRect& geometry, const QColor& colour) {
  auto* line = new QFrame(parent);
  line->setGeometry(geometry);
  QPalette palette = line->palette();
  palette.setColor(QPalette::Window, colour);
  line->setPalette(palette);
  line->setAutoFillBackground(true);
  return line;
}

}  // namespace platform
