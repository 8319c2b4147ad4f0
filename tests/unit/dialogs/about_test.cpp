#include "dialogs/frm_about.h"

#include "platform/process/windows_directory.h"
#include "platform/registry/registry.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/registry_stores.h"
#include "tests/support/scoped_locale.h"
#include "tests/support/start_records.h"
#include "tests/support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <chrono>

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

struct KeyValueCase {
  const char* name;
  const char* key;
  const char* value;
  bool read;
  QString expected;  // KeyVal afterwards; it held "before" when the call was made
};
void PrintTo(const KeyValueCase& c, std::ostream* out) { *out << c.name; }

class GetKeyValueTest : public ::testing::TestWithParam<KeyValueCase> {};

TEST_P(GetKeyValueTest, ReadsStringsAndNumbersAndFailsWithAnEmptyText) {
  testsupport::WriteMachineStore(
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Rankscout Test]\r\n"
      "\"Text\"=\"C:\\\\Tools\\\\info.exe\"\r\n"
      "\"Blank\"=\"\"\r\n"
      "\"Number\"=dword:0001e240\r\n"
      "\"Small\"=dword:00000005\r\n"
      "\"Largest\"=dword:ffffffff\r\n"
      "\"Bytes\"=hex:01,02,03\r\n"
      "\"Expand\"=hex(2):25,00,41,00,25,00,00,00\r\n"
      "\"Fits\"=" + testsupport::QuotedRun(1023) + "\r\n"
      "\"TooLong\"=" + testsupport::QuotedRun(1024) + "\r\n");
  const KeyValueCase& c = GetParam();
  QString keyVal = QStringLiteral("before");
  EXPECT_EQ(frmAbout::GetKeyValue(platform::HKEY_LOCAL_MACHINE, QLatin1String(c.key), QLatin1String(c.value),
                                  keyVal),
            c.read);
  EXPECT_EQ(keyVal, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Values, GetKeyValueTest,
    ::testing::Values(
        KeyValueCase{"String", "SOFTWARE\\Rankscout Test", "Text", true, QStringLiteral("C:\\Tools\\info.exe")},
        KeyValueCase{"EmptyString", "software\\rankscout test", "Blank", true, QString()},
        KeyValueCase{"Dword", "SOFTWARE\\Rankscout Test", "Number", true, QStringLiteral("123456")},
        // Its high zero bytes end the data like a string's NUL would.
        KeyValueCase{"SmallDword", "SOFTWARE\\Rankscout Test", "Small", true, QStringLiteral("5")},
        KeyValueCase{"LargestDword", "SOFTWARE\\Rankscout Test", "Largest", true, QStringLiteral("4294967295")},
        KeyValueCase{"BinaryLeavesTheText", "SOFTWARE\\Rankscout Test", "Bytes", true, QStringLiteral("before")},
        KeyValueCase{"ExpandLeavesTheText", "SOFTWARE\\Rankscout Test", "Expand", true, QStringLiteral("before")},
        KeyValueCase{"FillsTheBuffer", "SOFTWARE\\Rankscout Test", "Fits", true, QString(1023, QLatin1Char('x'))},
        KeyValueCase{"LongerThanTheBuffer", "SOFTWARE\\Rankscout Test", "TooLong", false, QString()},
        KeyValueCase{"MissingValue", "SOFTWARE\\Rankscout Test", "Missing", false, QString()},
        KeyValueCase{"MissingKey", "SOFTWARE\\Nothing Here", "Text", false, QString()}),
    [](const ::testing::TestParamInfo<KeyValueCase>& info) { return std::string(info.param.name); });

TEST(GetKeyValue, ReadsUnderTheRootItIsGiven) {
  testsupport::WriteMachineStore("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Rankscout Test]\r\n\"Text\"=\"machine\"\r\n");
  QString keyVal = QStringLiteral("before");
  EXPECT_FALSE(frmAbout::GetKeyValue(platform::HKEY_CURRENT_USER, QStringLiteral("SOFTWARE\\Rankscout Test"),
                                     QStringLiteral("Text"), keyVal));
  EXPECT_EQ(keyVal, QString());
}

TEST(GetKeyValue, UnderAPlainLocaleReadsTheTextTheRegistryGaveInThatLocale) {
  testsupport::WriteMachineStore("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Rankscout Test]\r\n\"Text\"=\"caf\xC3\xA9\"\r\n");
  testsupport::ScopedLocale locale("C");
  QString keyVal;
  ASSERT_TRUE(frmAbout::GetKeyValue(platform::HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Rankscout Test"),
                                    QStringLiteral("Text"), keyVal));
  // The letter the locale cannot hold is one "?", not two Latin-1 letters.
  EXPECT_EQ(keyVal, QStringLiteral("caf?"));
}

const QString kUnavailable = QStringLiteral("System Information Is Unavailable At This Time");
const char kLocationFolder[] = "C:\\Program Files\\Common Files\\Microsoft Shared\\MSInfo";
const char kLocationProgram[] = "C:\\Program Files\\Common Files\\Microsoft Shared\\MSInfo\\MSINFO32.EXE";
const char kPathProgram[] = "C:\\Program Files\\System Tools\\info.exe";

QByteArray RegText(const char* windowsPath) { return QByteArray(windowsPath).replace("\\", "\\\\"); }

const QByteArray kLocationSection = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools Location]\r\n"
                                    "\"MSINFO\"=\"" + RegText(kLocationFolder) + "\"\r\n\r\n";
const QByteArray kPathSection = "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO]\r\n"
                                "\"PATH\"=\"" + RegText(kPathProgram) + "\"\r\n\r\n";

struct SysInfoCase {
  const char* name;
  QByteArray store;
  std::vector<const char*> planted;  // Windows paths where the stand-in lies
  const char* started;               // the one expected to start, "" for none
};
void PrintTo(const SysInfoCase& c, std::ostream* out) { *out << c.name; }

class StartSysInfoTest : public ::testing::TestWithParam<SysInfoCase> {};

TEST_P(StartSysInfoTest, StartsTheToolTheMachineStoreNamesOrSaysItIsUnavailable) {
  const SysInfoCase& c = GetParam();
  testsupport::WriteMachineStore(c.store);
  for (const char* path : c.planted) testsupport::PlantStartedProgram(platform::NativePath(QLatin1String(path)));
  testsupport::MessageBoxRecorder messages;
  frmAbout about;

  about.StartSysInfo();

  if (*c.started) {
    EXPECT_TRUE(messages.shown().empty());
    const auto records = testsupport::WaitForStartRecords(platform::NativePath(QLatin1String(c.started)), 1);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].style, QStringLiteral("1"));
    EXPECT_TRUE(records[0].arguments.isEmpty());
  } else {
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].prompt, kUnavailable);
    EXPECT_EQ(messages.shown()[0].buttons, platform::MsgBoxButtons::OK);
    EXPECT_EQ(messages.shown()[0].title, QStringLiteral("Rankscout"));
  }
  // A start would have been recorded by now; only the expected one may be.
  for (const char* path : c.planted) {
    if (QLatin1String(path) == QLatin1String(c.started)) continue;
    EXPECT_TRUE(testsupport::WaitForStartRecords(platform::NativePath(QLatin1String(path)), 1, 300ms).empty())
        << path;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Stores, StartSysInfoTest,
    ::testing::Values(
        SysInfoCase{"NothingStored", "", {kLocationProgram}, ""},
        SysInfoCase{"LocationWithoutTheFile", kLocationSection, {}, ""},
        SysInfoCase{"LocationWithTheFile", kLocationSection, {kLocationProgram}, kLocationProgram},
        SysInfoCase{"PathWinsOverLocation", kPathSection + kLocationSection, {kPathProgram, kLocationProgram},
                    kPathProgram},
        // The path is taken as it stands: a tool that is not there cannot start.
        SysInfoCase{"PathToNothing", kPathSection + kLocationSection, {kLocationProgram}, ""}),
    [](const ::testing::TestParamInfo<SysInfoCase>& info) { return std::string(info.param.name); });

// As the README tells a distributor: a native path, through a link named like a program.
TEST(StartSysInfo, ANativePathInTheStoreStartsTheProgramItLinksTo) {
  const QString tool = testsupport::TestRoot() + QStringLiteral("/tools/system monitor");
  const QString link = testsupport::TestRoot() + QStringLiteral("/lib/msinfo32.exe");
  testsupport::PlantStartedProgram(tool);
  QDir().mkpath(QFileInfo(link).absolutePath());
  ASSERT_TRUE(QFile::link(tool, link));
  testsupport::WriteMachineStore("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO]\r\n"
                                 "\"PATH\"=\"" + link.toUtf8() + "\"\r\n");
  testsupport::MessageBoxRecorder messages;
  frmAbout about;

  about.StartSysInfo();

  EXPECT_TRUE(messages.shown().empty());
  EXPECT_EQ(testsupport::WaitForStartRecords(tool, 1).size(), 1u);
}

}  // namespace
