#include "dialogs/frm_about.h"

#include "tests/support/message_box_recorder.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/start_records.h"
#include "tests/support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QPushButton>

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace {

using namespace std::chrono_literals;

struct VersionCase {
  int major, minor, revision;
  const char* label;
};

class VersionLabelTest : public ::testing::TestWithParam<VersionCase> {};

TEST_P(VersionLabelTest, JoinsThePlainNumbersWithDots) {
  const VersionCase& c = GetParam();
  EXPECT_EQ(dialogs::VersionLabel(c.major, c.minor, c.revision), QLatin1String(c.label));
}

INSTANTIATE_TEST_SUITE_P(Versions, VersionLabelTest,
                         ::testing::Values(VersionCase{2, 2, 3, "Version 2.2.3"},
                                           VersionCase{10, 0, 120, "Version 10.0.120"},
                                           VersionCase{0, 0, 0, "Version 0.0.0"}));

const QString kUnavailable = QStringLiteral("System Information Is Unavailable At This Time");

struct SystemInfoCase {
  const char* name;
  std::vector<const char*> onPath;  // stand-ins planted in the PATH folder under these names
  const char* started;              // the one expected to start, "" for none
  QStringList arguments;
};
void PrintTo(const SystemInfoCase& c, std::ostream* out) { *out << c.name; }

// PATH holds one folder of the test's own, with the stand-ins the case plants.
class SystemInfoTest : public ::testing::TestWithParam<SystemInfoCase> {
 protected:
  const QString folder = testsupport::TestRoot() + QStringLiteral("/bin");
  testsupport::ScopedEnvironmentVariable path{"PATH", QFile::encodeName(folder)};
};

TEST_P(SystemInfoTest, TheButtonStartsTheFirstProgramOfTheListOnPathOrSaysThereIsNone) {
  const SystemInfoCase& c = GetParam();
  QDir().mkpath(folder);
  for (const char* name : c.onPath) testsupport::PlantStartedProgram(folder + '/' + QLatin1String(name));
  testsupport::MessageBoxRecorder messages;
  frmAbout about;

  about.findChild<QPushButton*>(QStringLiteral("systemInfoButton"))->click();

  if (*c.started) {
    EXPECT_TRUE(messages.shown().empty());
    const auto records = testsupport::WaitForStartRecords(folder + '/' + QLatin1String(c.started), 1);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].arguments, c.arguments);
  } else {
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].prompt, kUnavailable);
    EXPECT_EQ(messages.shown()[0].buttons, platform::MsgBoxButtons::OK);
    EXPECT_EQ(messages.shown()[0].title, QStringLiteral("Rankscout"));
  }
  // A start would have been recorded by now; only the expected one may be.
  for (const char* name : c.onPath) {
    if (QLatin1String(name) == QLatin1String(c.started)) continue;
    EXPECT_TRUE(testsupport::WaitForStartRecords(folder + '/' + QLatin1String(name), 1, 300ms).empty()) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, SystemInfoTest,
    ::testing::Values(
        SystemInfoCase{"NoneOnPath", {}, "", {}},
        SystemInfoCase{"OnlyOtherPrograms", {"msinfo32.exe", "gnome-system-monitor"}, "", {}},
        SystemInfoCase{"Kde", {"kinfocenter"}, "kinfocenter", {}},
        SystemInfoCase{"Gnome", {"gnome-control-center"}, "gnome-control-center", {"info-overview"}},
        SystemInfoCase{"HardInfo2", {"hardinfo2"}, "hardinfo2", {}},
        SystemInfoCase{"HardInfo", {"hardinfo"}, "hardinfo", {}},
        SystemInfoCase{"TheListsOrderWins", {"hardinfo", "gnome-control-center", "kinfocenter"}, "kinfocenter", {}}),
    [](const ::testing::TestParamInfo<SystemInfoCase>& info) { return std::string(info.param.name); });

TEST(SystemInfo, AFileOnPathThatIsNoProgramIsPassedOver) {
  const QString folder = testsupport::TestRoot() + QStringLiteral("/bin");
  QDir().mkpath(folder);
  testsupport::WriteFile(folder + QStringLiteral("/kinfocenter"), "not a program\n");
  testsupport::PlantStartedProgram(folder + QStringLiteral("/hardinfo"));
  testsupport::ScopedEnvironmentVariable path("PATH", QFile::encodeName(folder));
  testsupport::MessageBoxRecorder messages;
  frmAbout about;

  about.findChild<QPushButton*>(QStringLiteral("systemInfoButton"))->click();

  EXPECT_TRUE(messages.shown().empty());
  EXPECT_EQ(testsupport::WaitForStartRecords(folder + QStringLiteral("/hardinfo"), 1).size(), 1u);
}

}  // namespace
