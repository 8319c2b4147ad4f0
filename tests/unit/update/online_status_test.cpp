/*
 * Checks update::OnLineStatus against the offline flag kept in the program's INI settings file.
 * The process starts each case offline, and only the value 1 brings it online; 0, 2, a missing
 * entry or non-numeric text leave it offline. OnLineStatus returns an empty string in every case.
 */
#include "update/online_status.h"

#include "platform/process/locations.h"
#include "platform/web/connected_state.h"

#include <QSettings>

#include <gtest/gtest.h>

namespace {

struct FlagCase {
  const char* name;
  QVariant flag;  // invalid for none
  bool online;
};
// Names each case by its name field in test output.
void PrintTo(const FlagCase& c, std::ostream* out) { *out << c.name; }

// The process is taken offline first, so that "changes nothing" shows; every
// other test loads with the process online.
class OnLineStatusTest : public ::testing::TestWithParam<FlagCase> {
 protected:
  void SetUp() override { platform::SetOnline(false); }
  void TearDown() override { platform::SetOnline(true); }
};

TEST_P(OnLineStatusTest, OnlyTheOfflineFlagOneTakesTheProcessOnline) {
  // An invalid flag stands for the absent case, so nothing is written to the settings file.
  if (GetParam().flag.isValid()) {
    QSettings settings(platform::SettingsFile(), QSettings::IniFormat);
    settings.setValue(QStringLiteral("Internet/GlobalUserOffline"), GetParam().flag);
  }
  EXPECT_EQ(update::OnLineStatus(), QString());
  EXPECT_EQ(platform::IsOnline(), GetParam().online);
}

INSTANTIATE_TEST_SUITE_P(Flags, OnLineStatusTest,
                         ::testing::Values(FlagCase{"One", 1, true}, FlagCase{"Zero", 0, false},
                                           FlagCase{"Two", 2, false}, FlagCase{"Absent", QVariant(), false},
                                           FlagCase{"NotANumber", "yes", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
