/*
 * Keeps each widget with its measured pixel rectangle and follow flags, and setGeometry moves or
 * stretches each rectangle by the difference between the container's size and its measured size.
 * minimumSize stops shrinking where the first growing widget reaches its own minimum, and
 * expandingDirections reports every direction any widget grows in. Measured places count from the
 * container's corner, so its contents margins are stepped over.
 */
#include "platform/ui/placed_layout.h"

#include "platform/ui/container_margins.h"
#include "platform/ui/window_measures.h"

#include <QWidget>

#include <algorithm>

namespace platform {

PlacedLayout::PlacedLayout(QWidget* container, int widthTwips, int heightTwips)
    : QLayout(container), measured_(TwipsSize(widthTwips, heightTwips)) {
  setContentsMargins(0, 0, 0, 0);
}

PlacedLayout::~PlacedLayout() {
  // The layout owns every item, including those added through addItem.
  for (const Placed& p : placed_) delete p.item;
}

QRect PlacedLayout::ToPixels(const QRect& twips) {
  return TwipsRect(twips.x(), twips.y(), twips.width(), twips.height());
}

void PlacedLayout::AddPlaced(QWidget* widget, const QRect& pixels, Follows follows) {
  // addChildWidget makes the widget a child of the container before it is placed.
  addChildWidget(widget);
  placed_.append({new QWidgetItem(widget), pixels, follows});
  invalidate();
}

void PlacedLayout::PlacePixels(QWidget* widget, const QRect& pixels, Follows follows) {
  AddPlaced(widget, pixels, follows);
}

void PlacedLayout::addItem(QLayoutItem* item) {
  // An item added without a place stands at the origin at its preferred size.
  placed_.append({item, QRect(QPoint(0, 0), item->sizeHint()), Stay});
  invalidate();
}

QLayoutItem* PlacedLayout::itemAt(int index) const {
  return index >= 0 && index < placed_.size() ? placed_.at(index).item : nullptr;
}

QLayoutItem* PlacedLayout::takeAt(int index) {
  if (index < 0 || index >= placed_.size()) return nullptr;
  QLayoutItem* item = placed_.takeAt(index).item;
  invalidate();
  return item;
}

int PlacedLayout::count() const { return static_cast<int>(placed_.size()); }

QSize PlacedLayout::sizeHint() const { return WithoutMargins(measured_, ContainerMargins(*this)); }

QSize PlacedLayout::minimumSize() const {
  // How far the container may shrink: until the first growing widget reaches its minimum.
  int shrinkWidth = measured_.width();
  int shrinkHeight = measured_.height();
  for (const Placed& p : placed_) {
    // Hidden items do not limit shrinking.
    if (p.item->isEmpty()) continue;
    const QSize least = p.item->minimumSize();
    if (p.follows & GrowWidth) shrinkWidth = std::min(shrinkWidth, std::max(0, p.measured.width() - least.width()));
    if (p.follows & GrowHeight)
      shrinkHeight = std::min(shrinkHeight, std::max(0, p.measured.height() - least.height()));
  }
  return WithoutMargins(measured_ - QSize(shrinkWidth, shrinkHeight), ContainerMargins(*this));
}

Qt::Orientations PlacedLayout::expandingDirections() const {
  Qt::Orientations directions;
  for (const Placed& p : placed_) {
    if (p.follows & GrowWidth) directions |= Qt::Horizontal;
    if (p.follows & GrowHeight) directions |= Qt::Vertical;
  }
  return directions;
}

void PlacedLayout::setGeometry(const QRect& inner) {
  QLayout::setGeometry(inner);
  const QRect rect = inner.marginsAdded(ContainerMargins(*this));
  // dx and dy go negative when the container is below its measured size.
  const int dx = rect.width() - measured_.width();
  const int dy = rect.height() - measured_.height();
  for (const Placed& p : placed_) {
    QRect at = p.measured;
    if (p.follows & FollowRight) at.translate(dx, 0);
    if (p.follows & FollowBottom) at.translate(0, dy);
    // Growth never takes a widget below its own minimum, even when the container is smaller than
    // minimumSize allows.
    if (p.follows & GrowWidth) at.setWidth(std::max(at.width() + dx, p.item->minimumSize().width()));
    if (p.follows & GrowHeight) at.setHeight(std::max(at.height() + dy, p.item->minimumSize().height()));
    // The origin is added after the moves and size changes, since places count from the
    // container's corner.
    at.translate(rect.topLeft());
    // A widget takes exactly its place, whatever its own size policy would prefer.
    if (QWidget* widget = p.item->widget())
      widget->setGeometry(at);
    else
      p.item->setGeometry(at);
  }
}

}  // namespace platform
