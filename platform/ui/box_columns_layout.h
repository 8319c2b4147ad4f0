#pragma once

#include <QLayout>
#include <QList>

namespace platform {

// Where the boxes of a group stand, in twips: box i in column i mod `columns`
// and row i div `columns`, each as wide as its caption needs between the
// narrowest and widest width.
struct BoxColumns {
  int columns = 6;
  int left = 120;
  int top = 360;
  int columnPitch = 1440;
  int rowPitch = 360;
  int boxHeight = 255;
  int narrowest = 735;
  int widest = 1455;
  int width = 8775;  // the group's measured width
  int bottom = 240;  // room under the last row
};

// Lays a group's check boxes out in columns: at their measured places while
// the group has its measured width, the columns spread over any room beyond
// it. The group is never narrower or lower than its boxes need.
class BoxColumnsLayout : public QLayout {
 public:
  BoxColumnsLayout(QWidget* group, const BoxColumns& columns = {});
  ~BoxColumnsLayout() override;

  void addItem(QLayoutItem* item) override;
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  int count() const override;
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  Qt::Orientations expandingDirections() const override;
  void setGeometry(const QRect& inner) override;

 private:
  BoxColumns columns_;
  QList<QLayoutItem*> items_;
};

}  // namespace platform
