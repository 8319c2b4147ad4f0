/*
 * Builds hand-made history data for the history tests and opens the stores they run against.
 * Engine and Header assemble a kept engine result and a run header. Keep passes each engine
 * through the store's KeepEngine and then calls EndRun, failing the test at the first error.
 * FreshLocation gives either the SQLite file in the test root or a newly created, uniquely named
 * database on the PostgreSQL test server, whose address a script left in a file. OpenFresh opens a
 * store at that location and returns null when the server is absent, with the reason left in
 * skipWhy for the caller to skip on.
 */
#include "tests/unit/history/kept_history.h"

#include "tests/support/test_environment.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QUuid>

#include <gtest/gtest.h>

namespace historytest {

history::KeptEngine Engine(const QString& name, const QStringList& found, const QStringList& reasons) {
  // The page count is the number of reasons, one per page asked. Outcomes start empty and are
  // filled by the loop below.
  history::KeptEngine engine{name, found, {}, reasons.size(), QDateTime::currentDateTime()};
  // Pages are numbered from 1, so reasons {"", "HTTP 503"} give the outcomes ("1", "") and ("2",
  // "HTTP 503").
  for (qsizetype page = 0; page < reasons.size(); ++page)
    engine.outcomes.push_back({QString::number(page + 1), reasons[page]});
  return engine;
}

history::RunHeader Header(const QString& site, const QString& words, const QDateTime& started) {
  return {started, site, words, 1, history::kCliProgram};
}

void Keep(history::HistoryStore& store, const history::RunHeader& header,
          const std::vector<history::KeptEngine>& engines, history::RunState state) {
  history::RunKeeping keeping{header};
  QString error;
  for (const history::KeptEngine& engine : engines)
    ASSERT_TRUE(store.KeepEngine(keeping, engine, &error)) << error.toStdString();
  ASSERT_TRUE(store.EndRun(keeping, state, &error)) << error.toStdString();
}

std::string BackendName(Backend backend) { return backend == Backend::Sqlite ? "Sqlite" : "Postgres"; }

namespace {

// The test server's address without a database, as the test script wrote it.
QString ServerAddress(QString* skipWhy) {
  const QByteArray address = testsupport::FileContents(QStringLiteral(RANKSCOUT_TEST_POSTGRES_DIR "/address")).trimmed();
  // An empty or missing address file means there is no server. The script's "skipped" file says
  // why when it has text; otherwise a default reason points at how ctest starts one.
  if (address.isEmpty()) {
    const QByteArray why = testsupport::FileContents(QStringLiteral(RANKSCOUT_TEST_POSTGRES_DIR "/skipped")).trimmed();
    *skipWhy = why.isEmpty() ? QStringLiteral("no PostgreSQL test server: ctest starts one (tests/scripts/postgres_server)")
                             : QString::fromUtf8(why);
  }
  return QString::fromUtf8(address);
}

}  // namespace

QString FreshLocation(Backend backend, QString* skipWhy) {
  if (backend == Backend::Sqlite) return testsupport::TestRoot() + QStringLiteral("/data/rankscout/history.sqlite");
  const QString server = ServerAddress(skipWhy);
  if (server.isEmpty()) return {};
  // Id128 gives bare hex digits with no braces or dashes, so the name can go unquoted into CREATE
  // DATABASE. The leading letter keeps it from starting with a digit.
  const QString database = QStringLiteral("h") + QUuid::createUuid().toString(QUuid::Id128);
  {
    const QUrl url(server);
    // The connection is named after the new database so it cannot clash with other connections. It
    // logs into the "postgres" database because the new one does not exist yet.
    QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), database);
    admin.setHostName(url.host());
    admin.setPort(url.port());
    admin.setUserName(url.userName());
    admin.setDatabaseName(QStringLiteral("postgres"));
    EXPECT_TRUE(admin.open()) << admin.lastError().text().toStdString();
    QSqlQuery create(admin);
    EXPECT_TRUE(create.exec(QStringLiteral("CREATE DATABASE ") + database)) << create.lastError().text().toStdString();
    admin.close();
  }
  // This runs after the block has destroyed its QSqlDatabase handle. Qt expects no handle to a
  // connection to remain when it is removed.
  QSqlDatabase::removeDatabase(database);
  // The location is the server address with the new database name appended as its path.
  return server + QLatin1Char('/') + database;
}

std::unique_ptr<history::HistoryStore> OpenFresh(Backend backend, QString* skipWhy) {
  const QString location = FreshLocation(backend, skipWhy);
  // The location is empty only when the server is missing, and skipWhy then holds the reason.
  if (location.isEmpty()) return nullptr;
  QString error;
  auto store = history::HistoryStore::Open(location, &error);
  // A failed open is recorded as a test failure but still returns null to the caller.
  EXPECT_TRUE(store) << error.toStdString();
  return store;
}

}  // namespace historytest
