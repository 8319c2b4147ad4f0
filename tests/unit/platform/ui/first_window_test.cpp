#include "platform/process/program_start.h"
#include "platform/ui/first_window.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

using namespace platform;

TEST(StartupWindowStyle, TheFirstWindowShowsInTheStyleGivenAndLaterOnesNormally) {
  qputenv(kWindowStyleVariable, "2");
  EXPECT_EQ(StartupWindowStyle(), WindowStyle::MinimizedFocus);
  // Programs this one starts get their own style, never this one's.
  EXPECT_FALSE(qEnvironmentVariableIsSet(kWindowStyleVariable));

  QWidget first;
  ShowFirstWindow(first);
  EXPECT_TRUE(first.isMinimized());
  QWidget second;
  ShowFirstWindow(second);
  EXPECT_TRUE(second.isVisible());
  EXPECT_FALSE(second.isMinimized());
}

}  // namespace
