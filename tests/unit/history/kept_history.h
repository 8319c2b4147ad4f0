#pragma once

// Kept runs made by hand, and the stores the history tests run against: a
// SQLite file in the test's folder, and the PostgreSQL server the test script
// started, when there is one.

#include "history/history_store.h"

#include <QString>

#include <memory>
#include <vector>

namespace historytest {

// An engine result: `outcomes` one reason per page asked ("" read), `found` the pages the site was on.
history::KeptEngine Engine(const QString& name, const QStringList& found, const QStringList& reasons);

history::RunHeader Header(const QString& site, const QString& words, const QDateTime& started);

// Keeps a whole run, engine after engine, and ends it as `state`.
void Keep(history::HistoryStore& store, const history::RunHeader& header,
          const std::vector<history::KeptEngine>& engines, history::RunState state = history::RunState::Finished);

// Where a history test keeps its runs.
enum class Backend { Sqlite, Postgres };
std::string BackendName(Backend backend);

// The SQLite file in the test's folder, or a fresh database on the test server;
// empty, with `skipWhy`, when the server is not there.
QString FreshLocation(Backend backend, QString* skipWhy);

std::unique_ptr<history::HistoryStore> OpenFresh(Backend backend, QString* skipWhy);

}  // namespace historytest
