/*
 * Prepares the Qt application, then hands control to the updater's start procedure.
 */
#include "updater/updater_module.h"

#include "platform/ui/desktop_identity.h"
#include "platform/ui/window_font.h"

#include <QApplication>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  platform::PresentToDesktop();
  // Closing windows must not quit the app, because the splash ends the updater itself.
  QApplication::setQuitOnLastWindowClosed(false);
  platform::UseDialogFont();
  Updater::Main();
  return QApplication::exec();
}
