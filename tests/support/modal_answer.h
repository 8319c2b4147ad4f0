#pragma once

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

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

}  // namespace testsupport
