#include "app/main_window.h"
#include "platform/process/locations.h"
#include "platform/ui/window_font.h"

#include <QApplication>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(platform::ApplicationName());
  QApplication::setOrganizationName(platform::OrganizationName());
  QApplication::setQuitOnLastWindowClosed(false);
  platform::UseDialogFont();
  Main();
  return QApplication::exec();
}
