#pragma once

#include <QLayout>
#include <QList>
#include <QRect>

namespace platform {

// Lays its widgets out at the places they were measured for (twips) while the
// container has its measured size. Room above or below that size goes to the
// widgets that grow, in the directions they grow; the others keep their place
// or follow the right or bottom edge. The measured size is the container's
// preferred size; its minimum is where a growing widget reaches its own minimum.
class PlacedLayout : public QLayout {
 public:
  enum Follow {
    Stay = 0,
    GrowWidth = 1,
    GrowHeight = 2,
    FollowRight = 4,
    FollowBottom = 8,
  };
  Q_DECLARE_FLAGS(Follows, Follow)

  PlacedLayout(QWidget* container, int widthTwips, int heightTwips);
  ~PlacedLayout() override;

  // Puts `widget` at the measured rectangle (twips), moving as `follows` says.
  template <typename Widget>
  Widget* Place(Widget* widget, const QRect& twips, Follows follows = Stay) {
    AddPlaced(widget, ToPixels(twips), follows);
    return widget;
  }
  // The same, with the rectangle already in pixels (lines one pixel thick).
  void PlacePixels(QWidget* widget, const QRect& pixels, Follows follows = Stay);

  void addItem(QLayoutItem* item) override;
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  int count() const override;
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  Qt::Orientations expandingDirections() const override;
  void setGeometry(const QRect& inner) override;

 private:
  struct Placed {
    QLayoutItem* item;
    QRect measured;  // pixels
    Follows follows;
  };
  static QRect ToPixels(const QRect& twips);
  void AddPlaced(QWidget* widget, const QRect& pixels, Follows follows);

  QSize measured_;
  QList<Placed> placed_;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(PlacedLayout::Follows)

}  // namespace platform
