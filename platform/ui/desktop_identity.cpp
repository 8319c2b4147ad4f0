/*
 * Registers the program's name, desktop entry id and window icon with Qt, the first two taken from
 * locations.h.
 */
#include "platform/ui/desktop_identity.h"

#include "platform/process/locations.h"

#include <QDirIterator>
#include <QGuiApplication>
#include <QIcon>

namespace platform {
namespace {

// Every size of the hicolor icons in packaging/icons, compiled in.
QIcon ProgramIcon() {
  QIcon icon;
  QDirIterator sizes(QStringLiteral(":/program_icon"), {QStringLiteral("*.png")}, QDir::Files,
                     QDirIterator::Subdirectories);
  while (sizes.hasNext()) icon.addFile(sizes.next());
  return icon;
}

}  // namespace

void PresentToDesktop() {
  QGuiApplication::setApplicationName(ApplicationName());
  QGuiApplication::setDesktopFileName(DesktopEntryId());
  QGuiApplication::setWindowIcon(ProgramIcon());
}

}  // namespace platform
