#include "history/history_store.h"
#include "tests/support/test_environment.h"
#include "tests/unit/history/kept_history.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace {

using history::HistoryStore;
using historytest::Engine;
using historytest::Header;

const QDateTime kDay(QDate(2026, 12, 12), QTime(9, 0));

// A connection of its own to a SQLite file, as another program has one.
class OtherProgram {
 public:
  explicit OtherProgram(const QString& file) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kName);
    db.setDatabaseName(file);
    EXPECT_TRUE(db.open()) << db.lastError().text().toStdString();
  }
  ~OtherProgram() {
    QSqlDatabase::database(kName, false).close();
    QSqlDatabase::removeDatabase(kName);
  }

  void Exec(const QString& sql) {
    QSqlQuery query(QSqlDatabase::database(kName, false));
    EXPECT_TRUE(query.exec(sql)) << sql.toStdString() << ": " << query.lastError().text().toStdString();
  }

 private:
  inline static const QString kName = QStringLiteral("other-program");
};

QString HistoryFile() { return testsupport::TestRoot() + QStringLiteral("/data/rankscout/history.sqlite"); }

void MakeHistoryFile() {
  QString error;
  ASSERT_TRUE(HistoryStore::Open(HistoryFile(), &error)) << error.toStdString();
}

// A file that opening must refuse: the message, and not one byte changed.
void ExpectRefusedUntouched(const QString& file, const QString& messagePart) {
  const QByteArray before = testsupport::FileContents(file);
  ASSERT_FALSE(before.isEmpty());
  QString error;
  EXPECT_FALSE(HistoryStore::Open(file, &error));
  EXPECT_TRUE(error.contains(messagePart)) << error.toStdString();
  EXPECT_TRUE(error.contains(file)) << error.toStdString();
  EXPECT_EQ(testsupport::FileContents(file), before);
}

TEST(HistoryFileFaults, AFileThatIsNoDatabaseIsRefusedAndLeftAsItIs) {
  QDir().mkpath(QFileInfo(HistoryFile()).absolutePath());
  testsupport::WriteFile(HistoryFile(), QByteArray("my notes, not a database\n").repeated(200));
  ExpectRefusedUntouched(HistoryFile(), QStringLiteral("is not a database Rankscout can read"));
}

TEST(HistoryFileFaults, ANewerVersionsFileIsRefusedWithItsVersionAndLeftAsItIs) {
  MakeHistoryFile();
  {
    OtherProgram newer(HistoryFile());
    newer.Exec(QStringLiteral("PRAGMA user_version = %1").arg(history::kSchemaVersion + 1));
  }
  ExpectRefusedUntouched(HistoryFile(), QStringLiteral("written by a newer version of Rankscout (history version %1")
                                            .arg(history::kSchemaVersion + 1));
}

TEST(HistoryFileFaults, AMigrationThatFailsPartWayChangesNothing) {
  // An older file whose migration meets a table in its way: the tables made
  // before it go again with the failed transaction, and the version stays.
  QDir().mkpath(QFileInfo(HistoryFile()).absolutePath());
  {
    OtherProgram older(HistoryFile());
    older.Exec(QStringLiteral("CREATE TABLE history_engines (note TEXT)"));
  }
  QString error;
  EXPECT_FALSE(HistoryStore::Open(HistoryFile(), &error));
  EXPECT_TRUE(error.contains(QStringLiteral("history_engines already exists"))) << error.toStdString();
  OtherProgram check(HistoryFile());
  QSqlQuery query(QSqlDatabase::database(QStringLiteral("other-program"), false));
  ASSERT_TRUE(query.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")));
  QStringList tables;
  while (query.next()) tables << query.value(0).toString();
  EXPECT_EQ(tables, QStringList{"history_engines"});
  ASSERT_TRUE(query.exec(QStringLiteral("PRAGMA user_version")) && query.next());
  EXPECT_EQ(query.value(0).toInt(), 0);
}

TEST(HistoryFileFaults, AFileHeldPastTheBusyTimeoutFailsTheWriteWithAMessageAndWorksOnceFree) {
  MakeHistoryFile();
  QString error;
  history::StoreOptions options;
  options.busyTimeout = std::chrono::milliseconds(200);
  const auto store = HistoryStore::Open(HistoryFile(), &error, options);
  ASSERT_TRUE(store) << error.toStdString();
  history::RunKeeping run{Header("example.com", "red shoes", kDay)};
  {
    OtherProgram holder(HistoryFile());
    holder.Exec(QStringLiteral("BEGIN IMMEDIATE"));
    EXPECT_FALSE(store->KeepEngine(run, Engine("Google", {"1"}, {""}), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("was held by another program for more than 0.2 s")))
        << error.toStdString();
    EXPECT_EQ(run.id, 0);
    holder.Exec(QStringLiteral("ROLLBACK"));
  }
  ASSERT_TRUE(store->KeepEngine(run, Engine("Google", {"1"}, {""}), &error)) << error.toStdString();
  EXPECT_EQ(store->Runs({QStringLiteral("example.com"), {}, {}, {}}).size(), 1u);
}

TEST(HistoryFileFaults, TheFileIsInWriteAheadModeWithTheSchemaVersion) {
  MakeHistoryFile();
  OtherProgram check(HistoryFile());
  QSqlQuery query(QSqlDatabase::database(QStringLiteral("other-program"), false));
  ASSERT_TRUE(query.exec(QStringLiteral("PRAGMA journal_mode")) && query.next());
  EXPECT_EQ(query.value(0).toString(), "wal");
  ASSERT_TRUE(query.exec(QStringLiteral("PRAGMA user_version")) && query.next());
  EXPECT_EQ(query.value(0).toInt(), history::kSchemaVersion);
}

TEST(HistoryServerFaults, AServerThatIsDownIsSaidInOneMessage) {
  QString error;
  EXPECT_FALSE(HistoryStore::Open(QStringLiteral("postgresql://rankscout@127.0.0.1:1/history"), &error));
  EXPECT_TRUE(error.startsWith(QStringLiteral("The history database postgresql://rankscout@127.0.0.1:1/history could "
                                              "not be reached:")))
      << error.toStdString();
  EXPECT_FALSE(error.contains(QLatin1Char('\n')));
}

TEST(HistoryServerFaults, AnAddressWithAPasswordOrWithoutADatabaseIsRefused) {
  QString error;
  EXPECT_FALSE(HistoryStore::Open(QStringLiteral("postgresql://me:secret@127.0.0.1:1/history"), &error));
  EXPECT_TRUE(error.contains(QStringLiteral("~/.pgpass"))) << error.toStdString();
  EXPECT_FALSE(error.contains(QStringLiteral("secret"))) << error.toStdString();
  EXPECT_FALSE(HistoryStore::Open(QStringLiteral("postgresql://me@127.0.0.1:1"), &error));
  EXPECT_TRUE(error.contains(QStringLiteral("postgresql://user@host[:port]/database"))) << error.toStdString();
}

}  // namespace
