/*
 * Checks OfflineFlagSet, which reports the Internet/GlobalUserOffline setting as set only when it
 * holds 1, as a number or as the text "1". It also carries that flag over from an earlier user
 * store file into the settings. The first suite writes the key directly. The second places an
 * earlier store, asks for the flag, then checks what the settings now hold and that the store file
 * is unchanged byte for byte. Two more tests show the carry-over happens only on the first ask and
 * never replaces a value the settings already hold.
 */
#include "platform/process/locations.h"
#include "platform/web/offline_flag.h"
#include "tests/support/test_environment.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStringEncoder>

#include <gtest/gtest.h>

#include <functional>

namespace {

using platform::OfflineFlagSet;

// Group and key in the INI file; QSettings splits them at the slash.
const QString kFlagKey = QStringLiteral("Internet/GlobalUserOffline");

// Each call builds a new QSettings on the INI file the code reads.
QSettings Settings() { return QSettings(platform::SettingsFile(), QSettings::IniFormat); }

void WriteSetting(const QString& key, const QVariant& value) {
  QSettings settings = Settings();
  // settings is destroyed at the end of this function, which writes the value out to the file.
  settings.setValue(key, value);
}

// A user store as an earlier version found it: offline, and other values that do not matter.
QByteArray EarlierStore() {
  return testsupport::FileContents(QStringLiteral(RANKSCOUT_TEST_FIXTURES "/user.reg"));
}

void PlaceEarlierStore(const QByteArray& content) {
  // The store's folder may not exist yet, so it is created first.
  QDir().mkpath(QFileInfo(platform::EarlierUserStoreFile()).absolutePath());
  testsupport::WriteFile(platform::EarlierUserStoreFile(), content);
}

// The one line that sets the flag: the other sections' values of the same name do not count.
QByteArray WithInternetFlagLine(const QByteArray& line) {
  // replace swaps that exact line, CRLF included. An empty line removes it, leaving only the
  // same-named values in other sections.
  return EarlierStore().replace("\"GlobalUserOffline\"=dword:00000001\r\n", line);
}

struct SettingCase {
  const char* name;
  QVariant value;  // invalid for none
  bool set;
};
void PrintTo(const SettingCase& c, std::ostream* out) { *out << c.name; }

class OfflineFlagInSettings : public ::testing::TestWithParam<SettingCase> {};

TEST_P(OfflineFlagInSettings, OnlyOneSetsIt) {
  // Absent writes nothing, so the key is missing altogether.
  if (GetParam().value.isValid()) WriteSetting(kFlagKey, GetParam().value);
  EXPECT_EQ(OfflineFlagSet(), GetParam().set);
}

INSTANTIATE_TEST_SUITE_P(Values, OfflineFlagInSettings,
                         ::testing::Values(SettingCase{"One", 1, true}, SettingCase{"OneAsText", "1", true},
                                           SettingCase{"Zero", 0, false}, SettingCase{"Two", 2, false},
                                           SettingCase{"NotANumber", "yes", false},
                                           SettingCase{"Absent", QVariant(), false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct EarlierStoreCase {
  const char* name;
  std::function<QByteArray()> store;  // null for no file
  bool set;
  QVariant carried;  // invalid when nothing is carried over
};
void PrintTo(const EarlierStoreCase& c, std::ostream* out) { *out << c.name; }

class EarlierUserStore : public ::testing::TestWithParam<EarlierStoreCase> {};

TEST_P(EarlierUserStore, ItsOfflineFlagIsCarriedOverAndTheFileLeftAsItIs) {
  const EarlierStoreCase& c = GetParam();
  // With no store function, no file is placed, and store stays empty for the final comparison.
  const QByteArray store = c.store ? c.store() : QByteArray();
  if (c.store) PlaceEarlierStore(store);

  EXPECT_EQ(OfflineFlagSet(), c.set);

  const QSettings settings = Settings();
  // Compared as strings, so 1 and "1" match whichever form the carry-over wrote.
  EXPECT_EQ(settings.value(kFlagKey).toString(), c.carried.toString());
  // contains tells a missing key apart from one holding an empty or zero value.
  EXPECT_EQ(settings.contains(kFlagKey), c.carried.isValid());
  EXPECT_EQ(testsupport::FileContents(platform::EarlierUserStoreFile()), store);
}

INSTANTIATE_TEST_SUITE_P(
    Stores, EarlierUserStore,
    ::testing::Values(
        EarlierStoreCase{"Offline", EarlierStore, true, 1},
        EarlierStoreCase{"OfflineInUtf16WithItsMark",
                         [] {
                           // WriteBom puts the byte order mark in front, so the reader must
                           // recognise UTF-16 from it.
                           QStringEncoder encode(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
                           return QByteArray(encode(QString::fromUtf8(EarlierStore())));
                         },
                         true, 1},
        EarlierStoreCase{"SectionInOtherLetterCase",
                         [] {
                           // Only the letter case of the section header changes; the flag must
                           // still be found.
                           return EarlierStore().replace("CurrentVersion\\Internet Settings]",
                                                         "currentversion\\INTERNET SETTINGS]");
                         },
                         true, 1},
        EarlierStoreCase{"Online", [] { return WithInternetFlagLine("\"GlobalUserOffline\"=dword:00000000\r\n"); },
                         false, 0},
        EarlierStoreCase{"AnotherNumber",
                         [] { return WithInternetFlagLine("\"GlobalUserOffline\"=dword:00000101\r\n"); }, false,
                         257},
        EarlierStoreCase{"OnlyInOtherSections", [] { return WithInternetFlagLine({}); }, false, QVariant()},
        EarlierStoreCase{"NotADword", [] { return WithInternetFlagLine("\"GlobalUserOffline\"=\"1\"\r\n"); }, false,
                         QVariant()},
        EarlierStoreCase{"NoFile", nullptr, false, QVariant()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EarlierUserStore, IsReadOnlyOnce) {
  // Asking before any store exists uses up the one read, so a store placed afterwards is ignored
  // and nothing is carried.
  EXPECT_FALSE(OfflineFlagSet());
  PlaceEarlierStore(EarlierStore());
  EXPECT_FALSE(OfflineFlagSet());
  EXPECT_FALSE(Settings().contains(kFlagKey));
}

TEST(EarlierUserStore, NeverOverridesAFlagTheSettingsAlreadyHold) {
  // The settings already hold 0, which must win over the store's 1.
  WriteSetting(kFlagKey, 0);
  PlaceEarlierStore(EarlierStore());
  EXPECT_FALSE(OfflineFlagSet());
  EXPECT_EQ(Settings().value(kFlagKey).toInt(), 0);
}

}  // namespace
