#pragma once

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>

namespace testsupport {

// Answers the modal `Dialog` (a print dialog, say) once it is up, as the
// person at the screen would. It waits for the dialog's Show event, then
// answers from inside the dialog's own event loop, so it answers a dialog that
// the code under test waits on; nothing runs until that event comes.
template <typename Dialog>
void WhenModalShown(std::function<void(Dialog&)> answer) {
  class Watch : public QObject {
   public:
    explicit Watch(std::function<void(Dialog&)> answer) : answer_(std::move(answer)) {}

    bool eventFilter(QObject* object, QEvent* event) override {
      if (event->type() != QEvent::Show) return false;
      auto* dialog = qobject_cast<Dialog*>(object);
      if (!dialog) return false;
      QApplication::instance()->removeEventFilter(this);
      QTimer::singleShot(0, this, [this, shown = QPointer<Dialog>(dialog)] {
        if (shown) answer_(*shown);
        deleteLater();
      });
      return false;
    }

   private:
    std::function<void(Dialog&)> answer_;
  };
  QApplication::instance()->installEventFilter(new Watch(std::move(answer)));
}

// Runs `open`, which brings up a file dialog, and answers it as a person
// does: picks `chosen`, or keeps the file it proposes when `chosen` is empty,
// and accepts. The path the dialog proposed.
inline QString AnswerFileDialog(const std::function<void()>& open, const QString& chosen = {}) {
  auto proposed = std::make_shared<QString>();
  WhenModalShown<QFileDialog>([proposed, chosen](QFileDialog& dialog) {
    *proposed = dialog.selectedFiles().value(0);
    if (!chosen.isEmpty()) dialog.selectFile(chosen);
    QMetaObject::invokeMethod(&dialog, "accept");  // protected in QFileDialog
  });
  open();
  return *proposed;
}

}  // namespace testsupport
