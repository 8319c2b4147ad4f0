/*
 * Shows a window minimised when the process was started asking for that, and normally otherwise.
 */
#include "platform/ui/first_window.h"

#include "platform/process/program_start.h"

#include <QWidget>

namespace platform {

void ShowFirstWindow(QWidget& window) {
  if (StartedFirstWindow() == FirstWindow::Minimized) {
    window.showMinimized();
  } else {
    window.show();
  }
}

}  // namespace platform
