#include "app/main_window.h"
#include "platform/process/locations.h"
#include "platform/ui/desktop_identity.h"
#include "platform/ui/window_font.h"
#include "update/update_check.h"

#include <QApplication>

namespace {

// Fixed when the program is built: a package build's updates come with the system's packages.
constexpr update::UpdateSource kUpdateSource =
    RANKSCOUT_PACKAGE_BUILD ? update::UpdateSource::SystemPackages : update::UpdateSource::UpdateServer;

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  platform::PresentToDesktop();
  QApplication::setOrganizationName(platform::OrganizationName());
  QApplication::setQuitOnLastWindowClosed(false);
  platform::UseDialogFont();
  Main(kUpdateSource);
  return QApplication::exec();
}
