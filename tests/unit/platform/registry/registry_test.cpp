/*
 * Checks the file-backed registry and its Win32-style calls. Keys and values come from text files
 * in the registry editor's export format: a user store at UserRegistryFile, and machine stores
 * found through XDG_CONFIG_DIRS. The tests cover value types and data, length handling with
 * ERROR_MORE_DATA, error codes, keys opened without regard to case from roots or from open keys,
 * and handle lifetimes. They also cover how the stores merge, the locale encoding of strings, and
 * DwordFromData's reading of bytes. The Registry fixture writes kUserStore before each of its
 * tests.
 */
#include "platform/process/locations.h"
#include "platform/registry/registry.h"
#include "tests/support/scoped_locale.h"
#include "tests/support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using namespace platform;

void WriteStore(const QString& path, const QByteArray& text) {
  // Parent folders are created first, since a fresh test root may lack the store's folder.
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  // In this void helper, a failed ASSERT returns only from WriteStore, not from the calling test.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(text);
}

// Taking ints lets callers write bytes above 0x7F without a cast at each call.
QByteArray Bytes(std::initializer_list<int> bytes) {
  QByteArray result;
  for (int b : bytes) result.append(static_cast<char>(b));
  return result;
}

// The store exercises the format's features: a comment line, a section written before its parent,
// the default value "@" and an escaped quote and backslash. It also has a dword, hex data
// continued onto a second line by a trailing backslash, empty hex, hex(2) data and a value deleted
// with "-". It ends with a machine section that this user file must not be able to supply.
constexpr char kUserStore[] =
    "Windows Registry Editor Version 5.00\r\n"
    "\r\n"
    "; a comment line\r\n"
    "[HKEY_CURRENT_USER\\Software\\Rankscout Test\\Deeper]\r\n"
    "\"Deep\"=\"down\"\r\n"
    "\r\n"
    "[HKEY_CURRENT_USER\\Software\\Rankscout Test]\r\n"
    "@=\"default text\"\r\n"
    "\"Name\"=\"Ran\\\"k\\\\scout\"\r\n"
    "\"Count\"=dword:00000102\r\n"
    "\"Blob\"=hex:de,ad,\\\r\n"
    "  be,ef\r\n"
    "\"Empty\"=hex:\r\n"
    "\"Path\"=hex(2):25,00,41,00,25,00,00,00\r\n"
    "\"Gone\"=-\r\n"
    "\r\n"
    "[HKEY_LOCAL_MACHINE\\Software\\Rankscout Test]\r\n"
    "\"FromUser\"=\"never seen\"\r\n";

class Registry : public ::testing::Test {
 protected:
  void SetUp() override { WriteStore(UserRegistryFile(), kUserStore); }

  // If the open fails, a failure is recorded and 0 is returned, and the caller goes on with it.
  HKEY OpenTestKey() {
    HKEY key = 0;
    EXPECT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, "Software\\Rankscout Test", &key), ERROR_SUCCESS);
    return key;
  }
};

struct ValueCase {
  const char* name;
  std::uint32_t type;
  QByteArray data;
};

TEST_F(Registry, ValuesComeBackWithTheirTypeAndDataAsStored) {
  // String lengths include the NUL: the 11 characters of Ran"k\scout plus one make 12. "name"
  // finds "Name" because case is ignored, and "" reads the "@" value. dword:00000102 comes back
  // little-endian as 02 01 00 00.
  const std::vector<ValueCase> cases = {
      {"Name", REG_SZ, QByteArray("Ran\"k\\scout", 12)},
      {"name", REG_SZ, QByteArray("Ran\"k\\scout", 12)},
      {"", REG_SZ, QByteArray("default text", 13)},
      {"Count", REG_DWORD, Bytes({0x02, 0x01, 0x00, 0x00})},
      {"Blob", REG_BINARY, Bytes({0xDE, 0xAD, 0xBE, 0xEF})},
      {"Empty", REG_BINARY, QByteArray()},
      {"Path", REG_EXPAND_SZ, QByteArray("%A%", 4)},
  };
  const HKEY key = OpenTestKey();
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting at 99 shows whether the call really set the type.
    std::uint32_t type = 99;
    std::uint8_t buffer[64] = {};
    std::uint32_t length = sizeof buffer;
    ASSERT_EQ(RegQueryValueExA(key, c.name, nullptr, &type, buffer, &length), ERROR_SUCCESS);
    EXPECT_EQ(type, c.type);
    // On return, length holds the number of bytes written, so only those are compared.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(buffer), length), c.data);
  }
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
}

TEST_F(Registry, AShortBufferGetsMoreDataAndTheLengthNeeded) {
  const HKEY key = OpenTestKey();
  std::uint32_t type = 0;
  std::uint32_t length = 0;
  // A null buffer asks only for the size, which is 12 bytes including the NUL.
  ASSERT_EQ(RegQueryValueExA(key, "Name", nullptr, &type, nullptr, &length), ERROR_SUCCESS);
  EXPECT_EQ(length, 12u);

  std::uint8_t buffer[16];
  std::memset(buffer, 'x', sizeof buffer);
  // A length of 11 is one short of the 12 needed, so the call gives ERROR_MORE_DATA and reports
  // the 12 it needs.
  length = 11;
  EXPECT_EQ(RegQueryValueExA(key, "Name", nullptr, &type, buffer, &length), ERROR_MORE_DATA);
  EXPECT_EQ(length, 12u);

  length = 12;
  ASSERT_EQ(RegQueryValueExA(key, "Name", nullptr, &type, buffer, &length), ERROR_SUCCESS);
  // The NUL lands at index 11, and the untouched 'x' at index 12 shows nothing was written past
  // the length.
  EXPECT_EQ(buffer[11], 0);
  EXPECT_EQ(buffer[12], 'x');
  RegCloseKey(key);
}

TEST_F(Registry, FailuresGiveTheirWin32Codes) {
  HKEY key = 12345;
  EXPECT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, "Software\\No Such Key", &key), ERROR_FILE_NOT_FOUND);
  // A key whose name merely begins like an existing one does not exist.
  EXPECT_EQ(RegOpenKeyA(HKEY_CURRENT_USER, "Software\\Rankscout", &key), ERROR_FILE_NOT_FOUND);
  // A root handle the registry does not accept gives ERROR_INVALID_HANDLE, not
  // ERROR_FILE_NOT_FOUND.
  EXPECT_EQ(RegOpenKeyA(0x80000005, "Software", &key), ERROR_INVALID_HANDLE);

  key = OpenTestKey();
  std::uint32_t length = 8;
  std::uint8_t buffer[8];
  EXPECT_EQ(RegQueryValueExA(key, "Missing", nullptr, nullptr, buffer, &length), ERROR_FILE_NOT_FOUND);
  // The "-" line removes the value, so reading it gives the same error as a value never written.
  EXPECT_EQ(RegQueryValueExA(key, "Gone", nullptr, nullptr, buffer, &length), ERROR_FILE_NOT_FOUND);
  std::uint32_t reserved = 0;
  // A non-null reserved pointer is rejected before the value is looked up.
  EXPECT_EQ(RegQueryValueExA(key, "Name", &reserved, nullptr, buffer, &length), ERROR_INVALID_PARAMETER);
  ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  // Once a key is closed, its handle is invalid both for queries and for a second close.
  EXPECT_EQ(RegQueryValueExA(key, "Name", nullptr, nullptr, buffer, &length), ERROR_INVALID_HANDLE);
  EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
}

TEST_F(Registry, KeysOpenWithoutRegardToCaseFromRootsAndFromOpenKeys) {
  HKEY software = 0;
  // Named only as the parent of a section.
  ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "SOFTWARE", 0, KEY_READ, &software), ERROR_SUCCESS);
  HKEY deeper = 0;
  // A path of several parts, in a different case, opens relative to an open key rather than a
  // root.
  ASSERT_EQ(RegOpenKeyA(software, "rankscout test\\deeper", &deeper), ERROR_SUCCESS);
  std::uint8_t buffer[16];
  std::uint32_t length = sizeof buffer;
  ASSERT_EQ(RegQueryValueExA(deeper, "Deep", nullptr, nullptr, buffer, &length), ERROR_SUCCESS);
  EXPECT_STREQ(reinterpret_cast<const char*>(buffer), "down");

  HKEY same = 0;
  // An empty name gives back the same handle. The null name below instead gives a new handle,
  // which must be closed on its own.
  ASSERT_EQ(RegOpenKeyA(deeper, "", &same), ERROR_SUCCESS);
  EXPECT_EQ(same, deeper);
  HKEY fresh = 0;
  ASSERT_EQ(RegOpenKeyExA(deeper, nullptr, 0, KEY_READ, &fresh), ERROR_SUCCESS);
  EXPECT_NE(fresh, deeper);
  EXPECT_EQ(RegCloseKey(fresh), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(deeper), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(software), ERROR_SUCCESS);
  // Closing a root handle is accepted.
  EXPECT_EQ(RegCloseKey(HKEY_CURRENT_USER), ERROR_SUCCESS);
}

TEST_F(Registry, TheMachineStoreComesFromTheConfigDirsWithTheFirstWinning) {
  const QString first = testsupport::TestRoot() + QStringLiteral("/first");
  const QString second = testsupport::TestRoot() + QStringLiteral("/second");
  // Two config dirs are set: a value present in both comes from the first, and a value only in the
  // second still shows, so the stores merge value by value.
  qputenv("XDG_CONFIG_DIRS", QFile::encodeName(first + QLatin1Char(':') + second));
  WriteStore(first + QStringLiteral("/rankscout/machine.reg"),
             "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Shared]\n\"Where\"=\"first\"\n");
  // A version 5 file as the system's own editor writes it: UTF-16LE with a byte order mark.
  const QString wide = QStringLiteral(
      "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Shared]\r\n"
      "\"Where\"=\"second\"\r\n\"Only\"=\"second only\"\r\n");
  // A UTF-16LE byte order mark comes first, then each UTF-16 unit is written low byte first.
  QByteArray utf16("\xFF\xFE", 2);
  for (const QChar c : wide) utf16.append(static_cast<char>(c.unicode() & 0xFF)).append(static_cast<char>(c.unicode() >> 8));
  WriteStore(second + QStringLiteral("/rankscout/machine.reg"), utf16);

  HKEY key = 0;
  // The access mask of a tool that asks for more than reading.
  ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Shared", 0, 0x2003F, &key), ERROR_SUCCESS);
  char buffer[32] = {};
  std::uint32_t length = sizeof buffer;
  ASSERT_EQ(RegQueryValueExA(key, "Where", nullptr, nullptr, reinterpret_cast<std::uint8_t*>(buffer), &length),
            ERROR_SUCCESS);
  EXPECT_STREQ(buffer, "first");
  length = sizeof buffer;
  ASSERT_EQ(RegQueryValueExA(key, "Only", nullptr, nullptr, reinterpret_cast<std::uint8_t*>(buffer), &length),
            ERROR_SUCCESS);
  EXPECT_STREQ(buffer, "second only");
  RegCloseKey(key);

  // The user store cannot put values into the machine's keys.
  EXPECT_EQ(RegOpenKeyA(HKEY_LOCAL_MACHINE, "Software\\Rankscout Test", &key), ERROR_FILE_NOT_FOUND);
}

TEST(RegistryStrings, ComeBackInTheLocaleEncodingWithTheirNul) {
  // value(0) is the first machine store file. The path is written there as UTF-8.
  WriteStore(MachineRegistryFiles().value(0),
             "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Tools]\r\n"
             "\"PATH\"=\"/opt/caf\xC3\xA9/tool\"\r\n");
  const struct {
    const char* locale;
    QByteArray data;
  } cases[] = {
      {"C.UTF-8", QByteArray("/opt/caf\xC3\xA9/tool", 15)},
      // A plain locale cannot hold the letter: one "?", never the two bytes of UTF-8.
      {"C", QByteArray("/opt/caf?/tool", 14)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    testsupport::ScopedLocale locale(c.locale);
    HKEY key = 0;
    ASSERT_EQ(RegOpenKeyA(HKEY_LOCAL_MACHINE, "SOFTWARE\\Tools", &key), ERROR_SUCCESS);
    std::uint8_t buffer[64] = {};
    std::uint32_t length = sizeof buffer;
    ASSERT_EQ(RegQueryValueExA(key, "PATH", nullptr, nullptr, buffer, &length), ERROR_SUCCESS);
    RegCloseKey(key);
    // The data carries its NUL within the returned length: 16 bytes in the UTF-8 locale and 15 in
    // C.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(buffer), length), c.data + '\0');
  }
}

TEST(DwordFromData, ReadsUpToFourBytesLittleEndian) {
  const struct {
    QByteArray data;
    std::uint32_t number;
  } cases[] = {
      {Bytes({0x02, 0x01, 0x00, 0x00}), 0x102},
      {Bytes({0xFF, 0xFF, 0xFF, 0xFF}), 0xFFFFFFFF},
      {Bytes({0x05}), 5},  // high zero bytes cut off with a NUL
      {Bytes({0x01, 0x02, 0x03, 0x04, 0x05}), 0x04030201},
      {QByteArray(), 0},
  };
  // Bytes are read little-endian up to four. Fewer bytes give just those, so 05 gives 5. Bytes
  // past the fourth are ignored, so 01 02 03 04 05 gives 0x04030201, and empty data gives 0.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.data.toHex().constData());
    EXPECT_EQ(DwordFromData(c.data), c.number);
  }
}

}  // namespace
