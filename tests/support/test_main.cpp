#include <QApplication>

#include <gtest/gtest.h>

namespace testsupport {
void InstallFreshXdgFolders();
}

int main(int argc, char** argv) {
  // CTest sets the offscreen platform and its screen; a test run by hand gets the desktop's.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" RANKSCOUT_TEST_SCREENS "/desktop.json");
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  testsupport::InstallFreshXdgFolders();
  return RUN_ALL_TESTS();
}
