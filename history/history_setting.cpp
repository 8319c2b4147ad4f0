/*
 * Reads the [History] settings from the program's settings file and opens the store they name, or
 * none.
 */
#include "history/history_setting.h"

#include "platform/process/locations.h"

#include <QSettings>

namespace history {

HistorySetting ReadHistorySetting() {
  const QSettings settings(platform::SettingsFile(), QSettings::IniFormat);
  // A missing Keep counts as true; a blank Database trims to empty, which HistoryLocation turns
  // into the default file.
  return {settings.value(QStringLiteral("History/Keep"), true).toBool(),
          settings.value(QStringLiteral("History/Database")).toString().trimmed()};
}

QString HistoryLocation(const HistorySetting& setting) {
  return setting.database.isEmpty() ? platform::HistoryFile() : setting.database;
}

std::unique_ptr<HistoryStore> OpenSettingsHistory(QString* problem) {
  problem->clear();
  const HistorySetting setting = ReadHistorySetting();
  // When runs are not kept, the result is null and `problem` stays empty.
  if (!setting.keep) return nullptr;
  return HistoryStore::Open(HistoryLocation(setting), problem);
}

}  // namespace history
