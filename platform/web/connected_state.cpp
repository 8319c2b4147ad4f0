#include "platform/web/connected_state.h"

#include "platform/process/locations.h"
#include "platform/registry/registry.h"

#include <optional>

namespace platform {
namespace {

bool UserStoreSaysOffline() {
  HKEY key = 0;
  if (RegOpenKeyA(HKEY_CURRENT_USER, "Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings",
                  &key) != ERROR_SUCCESS)
    return false;
  std::uint32_t type = 0;
  unsigned char data[4] = {};
  std::uint32_t length = sizeof data;
  const bool read = RegQueryValueExA(key, "GlobalUserOffline", nullptr, &type, data, &length) ==
                        ERROR_SUCCESS &&
                    type == REG_DWORD && length == 4;
  RegCloseKey(key);
  return read && DwordFromData(QByteArrayView(data, length)) == 1;
}

// The state belongs to the user store it was read from: a process whose
// user store moved (a test with fresh XDG folders) starts again from the new one.
struct State {
  QString userStore;
  bool online;
};

std::optional<State>& Current() {
  static std::optional<State> state;
  return state;
}

}  // namespace

bool InternetSetOptionA(void* internet, std::uint32_t option, const void* buffer,
                        std::uint32_t bufferLength) {
  if (internet || option != INTERNET_OPTION_CONNECTED_STATE || !buffer ||
      bufferLength < sizeof(INTERNET_CONNECTED_INFO))
    return false;
  const std::uint32_t state = DwordFromData(QByteArrayView(static_cast<const char*>(buffer), 4));
  if (state & INTERNET_STATE_CONNECTED) {
    SetOnline(true);
  } else if (state & (INTERNET_STATE_DISCONNECTED | INTERNET_STATE_DISCONNECTED_BY_USER)) {
    SetOnline(false);
  } else {
    return false;
  }
  return true;
}

bool IsOnline() {
  const QString userStore = UserRegistryFile();
  if (!Current() || Current()->userStore != userStore) Current() = State{userStore, !UserStoreSaysOffline()};
  return Current()->online;
}

void SetOnline(bool online) { Current() = State{UserRegistryFile(), online}; }

}  // namespace platform
