/*
 * Places a group's items in a grid measured in twips, with sizeHint and setGeometry computing the
 * rows the same way. Any width beyond the measured width is divided evenly between the columns.
 * Positions count from the group's corner, so the group's contents margins are subtracted from the
 * hint and added back to the rectangle Qt hands in.
 */
#include "platform/ui/box_columns_layout.h"

#include "platform/ui/container_margins.h"
#include "platform/ui/window_measures.h"

#include <QWidget>

#include <algorithm>

namespace platform {

BoxColumnsLayout::BoxColumnsLayout(QWidget* group, const BoxColumns& columns)
    : QLayout(group), columns_(columns) {
  setContentsMargins(0, 0, 0, 0);
}

// The layout owns its items and deletes them.
BoxColumnsLayout::~BoxColumnsLayout() { qDeleteAll(items_); }

void BoxColumnsLayout::addItem(QLayoutItem* item) {
  items_.append(item);
  invalidate();
}

QLayoutItem* BoxColumnsLayout::itemAt(int index) const { return items_.value(index); }

QLayoutItem* BoxColumnsLayout::takeAt(int index) {
  if (index < 0 || index >= items_.size()) return nullptr;
  QLayoutItem* item = items_.takeAt(index);
  invalidate();
  return item;
}

int BoxColumnsLayout::count() const { return static_cast<int>(items_.size()); }

QSize BoxColumnsLayout::sizeHint() const {
  // Rows round up: 7 boxes in 6 columns take 2 rows, giving 360 + 360 + 255 + 240 = 1215 twips
  // high.
  const int rows = (count() + columns_.columns - 1) / columns_.columns;
  const int height = rows == 0 ? columns_.top + columns_.bottom
                               : columns_.top + (rows - 1) * columns_.rowPitch + columns_.boxHeight + columns_.bottom;
  return WithoutMargins(TwipsSize(columns_.width, height), ContainerMargins(*this));
}

QSize BoxColumnsLayout::minimumSize() const { return sizeHint(); }

Qt::Orientations BoxColumnsLayout::expandingDirections() const { return Qt::Horizontal; }

void BoxColumnsLayout::setGeometry(const QRect& inner) {
  QLayout::setGeometry(inner);
  const QRect rect = inner.marginsAdded(ContainerMargins(*this));
  // With inner 100 pixels wider than the hint and 6 columns, each column gains 16 pixels, and each
  // later column shifts right by that much more.
  const int spread = std::max(0, inner.width() - sizeHint().width()) / columns_.columns;
  for (int i = 0; i < count(); ++i) {
    const int column = i % columns_.columns;
    const int row = i / columns_.columns;
    QLayoutItem* item = items_.at(i);
    // A box gets its preferred width, but no less than narrowest and no more than widest plus its
    // column's share of the spread.
    const int width =
        std::clamp(item->sizeHint().width(), Twips(columns_.narrowest), Twips(columns_.widest) + spread);
    const QRect at(rect.x() + Twips(columns_.left + columns_.columnPitch * column) + spread * column,
                   rect.y() + Twips(columns_.top + columns_.rowPitch * row), width, Twips(columns_.boxHeight));
    if (QWidget* widget = item->widget())
      widget->setGeometry(at);
    else
      item->setGeometry(at);
  }
}

}  // namespace platform
