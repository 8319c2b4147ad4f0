/*
 * Checks IsOnline and the connected-state option of InternetSetOptionA. At start, the online state
 * follows GlobalUserOffline in the user store's internet settings key. Only a dword of 1 means
 * offline; another number, the text "1" or no value at all means online. A connected-state call
 * with a null handle and a record of full size changes the state. A call that gives a handle,
 * names another option or passes a short buffer fails and leaves the state as it was.
 */
#include "platform/registry/registry.h"
#include "platform/web/connected_state.h"
#include "tests/support/registry_stores.h"

#include <QString>

#include <gtest/gtest.h>

namespace {

using namespace platform;

void WriteInternetSettings(const QByteArray& values) {
  // The section header goes above the given values, so an empty string leaves the key with no
  // values.
  testsupport::WriteUserStore(
      "[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings]\n" + values);
}

struct StartCase {
  const char* name;
  const char* values;
  bool offline;
};

class ConnectedStateAtStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(ConnectedStateAtStart, FollowsTheUserStoresOfflineFlag) {
  WriteInternetSettings(GetParam().values);
  EXPECT_EQ(IsOnline(), !GetParam().offline);
}

INSTANTIATE_TEST_SUITE_P(Flags, ConnectedStateAtStart,
                         ::testing::Values(StartCase{"One", "\"GlobalUserOffline\"=dword:00000001\n", true},
                                           StartCase{"Zero", "\"GlobalUserOffline\"=dword:00000000\n", false},
                                           StartCase{"Other", "\"GlobalUserOffline\"=dword:00000101\n", false},
                                           StartCase{"Text", "\"GlobalUserOffline\"=\"1\"\n", false},
                                           StartCase{"Absent", "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ConnectedState, TheConnectedRecordTakesTheProcessOnlineAndBadCallsChangeNothing) {
  WriteInternetSettings("\"GlobalUserOffline\"=dword:00000001\n");
  ASSERT_FALSE(IsOnline());

  INTERNET_CONNECTED_INFO connected{INTERNET_STATE_CONNECTED, 0};
  int handle = 0;
  // Each bad call is rejected in turn: a handle given, an unrelated option number, and a 4-byte
  // buffer.
  EXPECT_FALSE(InternetSetOptionA(&handle, INTERNET_OPTION_CONNECTED_STATE, &connected, sizeof connected));
  EXPECT_FALSE(InternetSetOptionA(nullptr, 51, &connected, sizeof connected));
  EXPECT_FALSE(InternetSetOptionA(nullptr, INTERNET_OPTION_CONNECTED_STATE, &connected, 4));
  // None of the rejected calls changed the state.
  EXPECT_FALSE(IsOnline());

  // The record as 8 raw little-endian bytes, the way a caller hands it over.
  const unsigned char record[8] = {1, 0, 0, 0, 0, 0, 0, 0};
  // Eight raw bytes are accepted just like the record, and they take the process online.
  EXPECT_TRUE(InternetSetOptionA(nullptr, INTERNET_OPTION_CONNECTED_STATE, record, sizeof record));
  EXPECT_TRUE(IsOnline());

  INTERNET_CONNECTED_INFO byUser{INTERNET_STATE_DISCONNECTED_BY_USER, 0};
  // A disconnected-by-user record takes the process back offline.
  EXPECT_TRUE(InternetSetOptionA(nullptr, INTERNET_OPTION_CONNECTED_STATE, &byUser, sizeof byUser));
  EXPECT_FALSE(IsOnline());
}

}  // namespace
