#pragma once

// Where the desktop program keeps its runs, as its settings file says
// ([History] Keep, Database); the default is the SQLite file in the user's
// data folder.

#include "history/history_store.h"

#include <QString>

#include <memory>

namespace history {

struct HistorySetting {
  bool keep = true;
  QString database;  // a postgresql:// address or a file; empty: the default file
};

HistorySetting ReadHistorySetting();

// The file or address runs are kept at under `setting`.
QString HistoryLocation(const HistorySetting& setting);

// The history the settings name, opened; null when runs are not kept or it
// could not be opened (`problem` then says why).
std::unique_ptr<HistoryStore> OpenSettingsHistory(QString* problem);

}  // namespace history
