#include "app/main_window.h"
#include "platform/process/locations.h"
#include "platform/ui/desktop_identity.h"
#include "platform/ui/window_font.h"
#include "update/update_check.h"

#include <QApplication>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  platform::PresentToDesktop();
  QApplication::setOrganizationName(platform::OrganizationName());
  QApplication::setQuitOnLastWindowClosed(false);
  platform::UseDialogFont();
  update::UpdatesComeWithSystemPackages = RANKSCOUT_PACKAGE_BUILD;
  Main();
  return QApplication::exec();
}
