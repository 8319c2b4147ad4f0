/*
 * Checks that ShowFirstWindow always shows the window and minimises it only when the first-window
 * variable is "2", not when the variable is unset.
 */
#include "platform/process/program_start.h"
#include "platform/ui/first_window.h"
#include "tests/support/scoped_environment.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(ShowFirstWindow, ShowsTheWindowMinimisedOnlyWhenTheStarterAskedForIt) {
  // The cast gives both entries the element type const char*, so the braced list deduces one type.
  for (const char* value : {"2", static_cast<const char*>(nullptr)}) {
    testsupport::ScopedEnvironmentVariable variable(platform::kFirstWindowVariable, value);
    QWidget window;
    platform::ShowFirstWindow(window);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.isMinimized(), value != nullptr);
  }
}

}  // namespace
