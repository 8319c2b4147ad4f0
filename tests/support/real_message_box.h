#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <QTimer>

namespace testsupport {

// What the person saw in a real message box (not the recorder's): its icon and text.
struct SeenMessageBox {
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QString text;
};

// Accepts the next real message box once it is open, from inside its own
// event loop, and notes what it showed in `seen`. Call it just before the
// action that opens the box; `seen` must outlive that action.
inline void AcceptNextMessageBox(SeenMessageBox& seen) {
  QTimer::singleShot(0, [&seen] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      seen = {box->icon(), box->text()};
      box->accept();
    }
  });
}

}  // namespace testsupport
