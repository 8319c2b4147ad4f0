#include "updater/updater_module.h"

#include "platform/process/locations.h"
#include "platform/ui/window_font.h"

#include <QApplication>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(platform::UpdaterApplicationName());
  QApplication::setQuitOnLastWindowClosed(false);
  platform::UseDialogFont();
  Updater::Main();
  return QApplication::exec();
}
