#include "platform/ui/first_window.h"

#include "platform/process/program_start.h"

#include <QWidget>

namespace platform {

void ShowFirstWindow(QWidget& window) {
  switch (TakeStartupWindowStyle()) {
    case WindowStyle::Hide: return;
    case WindowStyle::MinimizedFocus: window.showMinimized(); return;
    case WindowStyle::MinimizedNoFocus:
      window.setAttribute(Qt::WA_ShowWithoutActivating);
      window.showMinimized();
      return;
    case WindowStyle::MaximizedFocus: window.showMaximized(); return;
    case WindowStyle::NormalNoFocus:
      window.setAttribute(Qt::WA_ShowWithoutActivating);
      window.show();
      return;
    case WindowStyle::NormalFocus: window.show(); return;
  }
}

}  // namespace platform
