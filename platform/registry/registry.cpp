/*
 * Serves the registry calls from RegStore snapshots. A predefined root rereads its files each time
 * it is used, while opening a subkey records the store and folded path under a new handle in a
 * process-wide map. Handles opened beneath an open key share its snapshot, so they do not see
 * later changes to the files. Queries look the value up in the handle's store and convert string
 * data from UTF-16LE to the 8-bit encoding.
 */
#include "platform/registry/registry.h"

#include "platform/process/ansi_text.h"
#include "platform/process/locations.h"
#include "platform/registry/reg_file.h"


#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

namespace platform {
namespace {

struct OpenKey {
  std::shared_ptr<const RegStore> store;
  QString path;
};

std::map<HKEY, OpenKey>& OpenKeys() {
  static std::map<HKEY, OpenKey> keys;
  return keys;
}

bool IsPredefined(HKEY key) { return key == HKEY_CURRENT_USER || key == HKEY_LOCAL_MACHINE; }

std::shared_ptr<const RegStore> ReadRoot(HKEY root) {
  // Any predefined key other than HKEY_CURRENT_USER reads the machine files.
  if (root == HKEY_CURRENT_USER)
    return std::make_shared<RegStore>(ReadRegStore({UserRegistryFile()}, QStringLiteral("HKEY_CURRENT_USER")));
  return std::make_shared<RegStore>(
      ReadRegStore(MachineRegistryFiles(), QStringLiteral("HKEY_LOCAL_MACHINE")));
}

// The key `key` names, with the store as it was when its root was opened.
const OpenKey* Find(HKEY key, OpenKey& rootScratch) {
  if (IsPredefined(key)) {
    // A root has no map entry, so its freshly read store goes into the caller's scratch, which
    // must outlive the returned pointer.
    rootScratch = {ReadRoot(key), QString()};
    return &rootScratch;
  }
  const auto found = OpenKeys().find(key);
  return found == OpenKeys().end() ? nullptr : &found->second;
}

HKEY NewHandle(OpenKey key) {
  // Handles count up from 0x100 and are not reused after closing.
  static HKEY next = 0x100;
  const HKEY handle = next++;
  OpenKeys().emplace(handle, std::move(key));
  return handle;
}

std::int32_t Open(HKEY key, const char* subKey, HKEY* result) {
  if (!result) return ERROR_INVALID_PARAMETER;
  OpenKey rootScratch;
  const OpenKey* parent = Find(key, rootScratch);
  if (!parent) return ERROR_INVALID_HANDLE;
  const QString sub = FromAnsi(subKey ? subKey : "");
  // An empty subKey leaves a trailing separator that folding removes, so it opens the same key
  // again under a new handle.
  const QString path = parent->path.isEmpty() ? sub : parent->path + QLatin1Char('\\') + sub;
  if (!parent->store->HasKey(path)) return ERROR_FILE_NOT_FOUND;
  *result = NewHandle({parent->store, FoldKeyPath(path)});
  return ERROR_SUCCESS;
}

// The data as an 8-bit caller receives it.
QByteArray AnsiData(const RegValue& value) {
  if (!IsStringType(value.type)) return value.data;
  QString wide;
  // Bytes are read in pairs as UTF-16LE, and an odd last byte is ignored; the stored NUL is
  // converted with the rest.
  for (qsizetype i = 0; i + 1 < value.data.size(); i += 2) {
    wide.append(QChar(static_cast<char16_t>(static_cast<std::uint8_t>(value.data[i]) |
                                            (static_cast<std::uint8_t>(value.data[i + 1]) << 8))));
  }
  return ToAnsi(wide);
}

}  // namespace

std::int32_t RegOpenKeyA(HKEY key, const char* subKey, HKEY* result) {
  // Handing back the same handle requires a known key; an unknown one falls through to Open, which
  // reports it invalid.
  if (result && (!subKey || !*subKey) && (IsPredefined(key) || OpenKeys().contains(key))) {
    *result = key;
    return ERROR_SUCCESS;
  }
  return Open(key, subKey, result);
}

std::int32_t RegOpenKeyExA(HKEY key, const char* subKey, std::uint32_t /*options*/,
                           std::uint32_t /*samDesired*/, HKEY* result) {
  return Open(key, subKey, result);
}

std::int32_t RegQueryValueExA(HKEY key, const char* valueName, std::uint32_t* reserved,
                              std::uint32_t* type, std::uint8_t* data, std::uint32_t* dataLength) {
  // A reserved pointer must be null, and data needs a length to be checked against.
  if (reserved || (data && !dataLength)) return ERROR_INVALID_PARAMETER;
  OpenKey rootScratch;
  const OpenKey* open = Find(key, rootScratch);
  if (!open) return ERROR_INVALID_HANDLE;
  const RegValue* value =
      open->store->Value(open->path, FromAnsi(valueName ? valueName : ""));
  if (!value) return ERROR_FILE_NOT_FOUND;

  const QByteArray bytes = AnsiData(*value);
  const auto needed = static_cast<std::uint32_t>(bytes.size());
  if (type) *type = value->type;
  // Without dataLength only the type is reported.
  if (!dataLength) return ERROR_SUCCESS;
  const std::uint32_t room = *dataLength;
  *dataLength = needed;
  if (!data) return ERROR_SUCCESS;
  if (room < needed) return ERROR_MORE_DATA;
  std::memcpy(data, bytes.constData(), needed);
  return ERROR_SUCCESS;
}

std::int32_t RegCloseKey(HKEY key) {
  // Closing any other handle removes it from the map, so a second close gives
  // ERROR_INVALID_HANDLE.
  if (IsPredefined(key)) return ERROR_SUCCESS;
  return OpenKeys().erase(key) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

}  // namespace platform
