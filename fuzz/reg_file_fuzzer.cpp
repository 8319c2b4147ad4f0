// A registry store file of any text, then a look at a key and a value in it.

#include "platform/registry/reg_file.h"

#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
  platform::RegStore store;
  store.AddFileText(text, QStringLiteral("HKEY_CURRENT_USER"));
  store.HasKey(QStringLiteral("Software\\Rankscout"));
  if (const platform::RegValue* value = store.Value(QStringLiteral("Software\\Rankscout"), QStringLiteral("Name")))
    (void)value->data.size();
  platform::FoldKeyPath(text.left(256));
  return 0;
}
