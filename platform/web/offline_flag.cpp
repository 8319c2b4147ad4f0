#include "platform/web/offline_flag.h"

#include "platform/process/locations.h"

#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QStringDecoder>

#include <optional>

namespace platform {
namespace {

const QString kFlagKey = QStringLiteral("Internet/GlobalUserOffline");
const QString kCarriedOverKey = QStringLiteral("Internet/EarlierUserStoreCarriedOver");

// The earlier store is a file in .reg syntax; of it only this one value
// matters, a line "GlobalUserOffline"=dword:<hex> in its section.
const QString kSection =
    QStringLiteral("[HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings]");

std::optional<uint> EarlierOfflineFlag(const QString& file) {
  QFile store(file);
  if (!store.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray bytes = store.readAll();
  // Written as UTF-8, or in UTF-16 with a byte order mark as the registry editor exports it.
  QStringDecoder decode(QStringConverter::encodingForData(bytes).value_or(QStringConverter::Utf8));
  const QString text = decode(bytes);
  static const QRegularExpression kValue(QStringLiteral(R"(^"GlobalUserOffline"\s*=\s*dword:([0-9a-f]{1,8})$)"),
                                         QRegularExpression::CaseInsensitiveOption);
  bool inSection = false;
  for (const QStringView rawLine : QStringView(text).split(QLatin1Char('\n'))) {
    const QStringView line = rawLine.trimmed();
    if (line.startsWith(QLatin1Char('['))) {
      inSection = line.compare(kSection, Qt::CaseInsensitive) == 0;
    } else if (inSection) {
      const QRegularExpressionMatch value = kValue.match(line);
      if (value.hasMatch()) return value.capturedView(1).toUInt(nullptr, 16);
    }
  }
  return std::nullopt;
}

void CarryOverEarlierStore(QSettings& settings) {
  if (settings.value(kCarriedOverKey).toBool()) return;
  if (!settings.contains(kFlagKey)) {
    if (const std::optional<uint> flag = EarlierOfflineFlag(EarlierUserStoreFile())) settings.setValue(kFlagKey, *flag);
  }
  settings.setValue(kCarriedOverKey, true);
  settings.sync();
}

}  // namespace

bool OfflineFlagSet() {
  QSettings settings(SettingsFile(), QSettings::IniFormat);
  CarryOverEarlierStore(settings);
  bool isNumber = false;
  const int flag = settings.value(kFlagKey).toInt(&isNumber);
  return isNumber && flag == 1;
}

}  // namespace platform
