/*
 * Checks that PresentToDesktop sets the application's window icon with six square sizes, from 16
 * to 256, each giving a pixmap of exactly its size, and that a new window takes that icon. It also
 * checks that the desktop file name and the application name equal the platform's DesktopEntryId
 * and ApplicationName.
 */
#include "platform/ui/desktop_identity.h"

#include "platform/process/locations.h"

#include <QApplication>
#include <QIcon>
#include <QWidget>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

TEST(PresentToDesktop, GivesEveryWindowTheProgramIconInEveryThemeSize) {
  platform::PresentToDesktop();

  const QIcon icon = QApplication::windowIcon();
  EXPECT_THAT(icon.availableSizes(),
              ::testing::UnorderedElementsAre(QSize(16, 16), QSize(32, 32), QSize(48, 48), QSize(64, 64),
                                              QSize(128, 128), QSize(256, 256)));
  for (const QSize size : icon.availableSizes())
    EXPECT_EQ(icon.pixmap(size).size(), size) << size.width();
  QWidget window;
  // Equal cache keys show that the new window picked up the application icon itself.
  EXPECT_EQ(window.windowIcon().cacheKey(), icon.cacheKey());
  // The desktop finds the menu entry by this id and matches windows by this name.
  EXPECT_EQ(QGuiApplication::desktopFileName(), platform::DesktopEntryId());
  EXPECT_EQ(QApplication::applicationName(), platform::ApplicationName());
}

}  // namespace
