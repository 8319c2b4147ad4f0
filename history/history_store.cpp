#include "history/history_store.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QVariant>

#include <algorithm>
#include <limits>
#include <set>

namespace history {
namespace {

enum class Driver { Sqlite, Postgres };

// SQLite's primary result codes, as Qt's driver reports them.
constexpr int kSqliteBusy = 5;
constexpr int kSqliteLocked = 6;
constexpr int kSqliteCorrupt = 11;
constexpr int kSqliteFull = 13;
constexpr int kSqliteNotADatabase = 26;

// Every change to the schema, in order: the statements that bring version
// `to` - 1 to `to`. %1 is the driver's own spelling of a generated key.
struct Migration {
  int to;
  std::vector<const char*> statements;
};

const std::vector<Migration>& Migrations() {
  static const std::vector<Migration> migrations = {
      {1,
       {"CREATE TABLE history_runs ("
        " id %1,"
        " started BIGINT NOT NULL,"  // milliseconds since 1970, UTC
        " site TEXT NOT NULL,"
        " words TEXT NOT NULL,"
        " pages DOUBLE PRECISION NOT NULL,"
        " program TEXT NOT NULL,"
        " state INTEGER NOT NULL)",  // RunState
        "CREATE INDEX history_runs_by_query ON history_runs (site, words, started)",
        "CREATE TABLE history_engines ("
        " run_id BIGINT NOT NULL REFERENCES history_runs (id),"
        " position INTEGER NOT NULL,"
        " engine TEXT NOT NULL,"
        " pages_found TEXT NOT NULL,"  // "2,5"
        " asked BIGINT NOT NULL,"
        " pages_done BIGINT NOT NULL,"  // pages that ended with an outcome, numbered 1 on
        " not_read TEXT NOT NULL,"      // a line per page not read: its number, a tab, why
        " ended BIGINT NOT NULL,"
        " PRIMARY KEY (run_id, engine))"}},
  };
  return migrations;
}

// The pages that were not read; every other page up to pages_done was.
QString NotReadText(const std::vector<RankscoutMod::PageOutcome>& outcomes) {
  QStringList lines;
  for (const RankscoutMod::PageOutcome& outcome : outcomes) {
    if (outcome.Read()) continue;
    QString reason = outcome.reason;
    reason.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    lines << outcome.page + QLatin1Char('\t') + reason;
  }
  return lines.join(QLatin1Char('\n'));
}

// Makes engines' page outcomes back from what was kept. The page numbers are
// shared among all of them, so 86,000 engines of eleven pages cost no
// allocation per page read.
class OutcomeReader {
 public:
  std::vector<RankscoutMod::PageOutcome> Outcomes(qint64 done, const QString& notRead) {
    while (static_cast<qint64>(pageNames_.size()) < done) pageNames_.push_back(QString::number(pageNames_.size() + 1));
    std::vector<RankscoutMod::PageOutcome> outcomes;
    outcomes.reserve(static_cast<std::size_t>(std::max<qint64>(done, 0)));
    for (qint64 page = 0; page < done; ++page) outcomes.push_back({pageNames_[std::size_t(page)], {}});
    if (notRead.isEmpty()) return outcomes;
    for (const QStringView line : QStringView(notRead).split(QLatin1Char('\n'))) {
      const qsizetype tab = line.indexOf(QLatin1Char('\t'));
      const qint64 page = line.left(tab).toLongLong();
      if (page >= 1 && page <= done) outcomes[std::size_t(page - 1)].reason = line.mid(tab + 1).toString();
    }
    return outcomes;
  }

 private:
  std::vector<QString> pageNames_;
};

// Puts `engines` in the order of their `positions`, which they came with.
void InPositionOrder(std::vector<KeptEngine>& engines, const std::vector<int>& positions) {
  if (std::is_sorted(positions.begin(), positions.end())) return;
  std::vector<std::size_t> order(engines.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return positions[a] < positions[b]; });
  std::vector<KeptEngine> sorted;
  sorted.reserve(engines.size());
  for (const std::size_t i : order) sorted.push_back(std::move(engines[i]));
  engines = std::move(sorted);
}

// Qt binds a null string as SQL NULL; the columns hold text, empty or not.
QString Text(const QString& text) { return text.isNull() ? QStringLiteral("") : text; }

qint64 Millis(const QDateTime& when) { return when.toMSecsSinceEpoch(); }
// A run's start in local time; an engine's end in UTC, which costs no time zone look-up per engine.
QDateTime LocalDateOf(const QVariant& millis) { return QDateTime::fromMSecsSinceEpoch(millis.toLongLong()); }
QDateTime UtcDateOf(const QVariant& millis) { return QDateTime::fromMSecsSinceEpoch(millis.toLongLong(), Qt::UTC); }

}  // namespace

struct HistoryStore::Connection {
  Connection(Driver driver, QString location, StoreOptions options)
      : driver(driver),
        location(std::move(location)),
        options(options),
        name(QStringLiteral("rankscout-history-%1").arg(reinterpret_cast<quintptr>(this))) {}

  ~Connection() {
    prepared.clear();
    {
      QSqlDatabase db = QSqlDatabase::database(name, false);
      db.close();
    }
    QSqlDatabase::removeDatabase(name);
  }

  QSqlDatabase Db() const { return QSqlDatabase::database(name, false); }

  // One clear message for `error`.
  QString Problem(const QSqlError& error) const {
    if (driver == Driver::Postgres)
      return QStringLiteral("The history database %1 could not be used: %2").arg(location, Detail(error));
    switch (error.nativeErrorCode().toInt()) {
      case kSqliteNotADatabase:
      case kSqliteCorrupt:
        return QStringLiteral(
                   "The history file %1 is not a database Rankscout can read. It was left as it is; runs are not "
                   "kept until it is moved away.")
            .arg(location);
      case kSqliteBusy:
      case kSqliteLocked:
        return QStringLiteral(
                   "The history file %1 was held by another program for more than %2 s, so this run is not kept "
                   "in full.")
            .arg(location)
            .arg(QString::number(options.busyTimeout.count() / 1000.0, 'g', 4));
      case kSqliteFull:
        return QStringLiteral("The disk that holds the history file %1 is full, so this run is not kept in full.")
            .arg(location);
      default: break;
    }
    return QStringLiteral("The history file %1 could not be used: %2").arg(location, Detail(error));
  }

  static QString Detail(const QSqlError& error) {
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    return text.simplified();
  }

  // Runs `sql`, binding `values` in order; false with the message in `error`.
  bool Exec(QSqlQuery& query, const QString& sql, const QVariantList& values, QString* error) const {
    // SQLite's driver would cache every row of a scrollable result; PostgreSQL's
    // hands a forward-only one over as a result per row, costlier than one whole result.
    query.setForwardOnly(driver != Driver::Postgres);
    // A statement without values runs as it is: PostgreSQL prepares no BEGIN or CREATE.
    bool ok = values.isEmpty() ? query.exec(sql) : query.prepare(sql);
    if (ok && !values.isEmpty()) {
      for (const QVariant& value : values) query.addBindValue(value);
      ok = query.exec();
    }
    if (!ok && error) *error = Problem(query.lastError());
    return ok;
  }

  bool Exec(const QString& sql, const QVariantList& values, QString* error) const {
    QSqlQuery query(Db());
    return Exec(query, sql, values, error);
  }

  // Runs `work` in a transaction that takes the write lock at once.
  template <typename Work>
  bool InTransaction(QString* error, Work&& work) const {
    const QString begin = driver == Driver::Sqlite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN");
    if (!Exec(begin, {}, error)) return false;
    if (work() && Exec(QStringLiteral("COMMIT"), {}, error)) return true;
    Exec(QStringLiteral("ROLLBACK"), {}, nullptr);
    return false;
  }

  // One statement that writes. On SQLite it runs in a transaction that takes the
  // write lock as it begins: a statement on its own reads first, and when another
  // program commits in between, its write fails at once instead of waiting.
  template <typename Work>
  bool OneWrite(QString* error, Work&& work) const {
    return driver == Driver::Sqlite ? InTransaction(error, std::forward<Work>(work)) : work();
  }

  std::optional<int> SchemaVersion(QString* error) const {
    QSqlQuery query(Db());
    if (driver == Driver::Sqlite) {
      if (!Exec(query, QStringLiteral("PRAGMA user_version"), {}, error) || !query.next()) return std::nullopt;
      return query.value(0).toInt();
    }
    if (!Exec(query,
              QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = current_schema() "
                             "AND table_name = 'history_version'"),
              {}, error) ||
        !query.next())
      return std::nullopt;
    if (query.value(0).toInt() == 0) return 0;
    if (!Exec(query, QStringLiteral("SELECT MAX(version) FROM history_version"), {}, error) || !query.next())
      return std::nullopt;
    return query.value(0).toInt();
  }

  bool SetSchemaVersion(int version, QString* error) const {
    if (driver == Driver::Sqlite) return Exec(QStringLiteral("PRAGMA user_version = %1").arg(version), {}, error);
    return Exec(QStringLiteral("CREATE TABLE IF NOT EXISTS history_version (version INTEGER NOT NULL)"), {}, error) &&
           Exec(QStringLiteral("DELETE FROM history_version"), {}, error) &&
           Exec(QStringLiteral("INSERT INTO history_version (version) VALUES (?)"), {version}, error);
  }

  QString NewerMessage(int version) const {
    return QStringLiteral(
               "The history at %1 was written by a newer version of Rankscout (history version %2; this version "
               "reads up to %3). It was left as it is; runs are not kept. Update Rankscout to use it.")
        .arg(location)
        .arg(version)
        .arg(kSchemaVersion);
  }

  // Brings an older schema to this version in one transaction; a newer one is refused untouched.
  bool Migrate(QString* error) const {
    std::optional<int> version = SchemaVersion(error);
    if (!version) return false;
    if (*version > kSchemaVersion) {
      *error = NewerMessage(*version);
      return false;
    }
    if (*version == kSchemaVersion) return true;
    return InTransaction(error, [&] {
      // Another program may have migrated it meanwhile.
      if (driver == Driver::Postgres &&
          !Exec(QStringLiteral("SELECT pg_advisory_xact_lock(8154021)"), {}, error))
        return false;
      version = SchemaVersion(error);
      if (!version) return false;
      if (*version > kSchemaVersion) {
        *error = NewerMessage(*version);
        return false;
      }
      const QString key = driver == Driver::Sqlite ? QStringLiteral("INTEGER PRIMARY KEY")
                                                   : QStringLiteral("BIGSERIAL PRIMARY KEY");
      for (const Migration& migration : Migrations()) {
        if (migration.to <= *version) continue;
        for (const char* statement : migration.statements)
          if (!Exec(QString::fromLatin1(statement).replace(QLatin1String("%1"), key), {}, error)) return false;
      }
      return *version == kSchemaVersion || SetSchemaVersion(kSchemaVersion, error);
    });
  }

  bool OpenSqlite(QString* error);

  // When two programs open a new file at once, both ask for write-ahead logging
  // and SQLite refuses the one that loses at once instead of letting it wait.
  // That one waits for the other's write lock to go (the busy timeout applies)
  // and asks again, when the file is in that mode already.
  bool WriteAheadLogging(QString* error) const {
    const QString wal = QStringLiteral("PRAGMA journal_mode = WAL");
    return Exec(wal, {}, nullptr) || (InTransaction(error, [] { return true; }) && Exec(wal, {}, error));
  }
  bool OpenPostgres(QString* error);

  // Runs `sql`, a statement the keeping of runs repeats, prepared once per
  // connection: on a server, each later run of it is one round trip.
  QSqlQuery* RunPrepared(const QString& sql, const QVariantList& values, QString* error) {
    auto at = prepared.find(sql);
    if (at == prepared.end()) {
      QSqlQuery query(Db());
      query.setForwardOnly(true);
      if (!query.prepare(sql)) {
        *error = Problem(query.lastError());
        return nullptr;
      }
      at = prepared.emplace(sql, std::move(query)).first;
    }
    QSqlQuery& query = at->second;
    for (qsizetype i = 0; i < values.size(); ++i) query.bindValue(int(i), values[i]);
    if (query.exec()) return &query;
    if (error) *error = Problem(query.lastError());
    return nullptr;
  }

  std::map<QString, QSqlQuery> prepared;

  const Driver driver;
  const QString location;
  const StoreOptions options;
  const QString name;
};

bool IsPostgresAddress(const QString& location) {
  return location.startsWith(QLatin1String("postgresql://")) || location.startsWith(QLatin1String("postgres://"));
}

namespace {

QString DriverMissing(const QString& driver, const QString& package) {
  return QStringLiteral("The history cannot be kept: Qt's %1 driver is not installed (Debian package %2).")
      .arg(driver, package);
}

}  // namespace

bool HistoryStore::Connection::OpenSqlite(QString* error) {
  const QFileInfo file(location);
  if (!QDir().mkpath(file.absolutePath())) {
    *error = QStringLiteral("The history file %1 could not be made: its folder cannot be created.")
                 .arg(location);
    return false;
  }
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
  if (!db.isValid()) {
    *error = DriverMissing(QStringLiteral("SQLite"), QStringLiteral("libqt6sql6-sqlite"));
    return false;
  }
  db.setDatabaseName(file.absoluteFilePath());
  db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(options.busyTimeout.count()));
  if (!db.open()) {
    *error = Problem(db.lastError());
    return false;
  }
  // The version first: a file that is no database, or a newer one, is left
  // exactly as it was.
  const std::optional<int> version = SchemaVersion(error);
  if (!version) return false;
  if (*version > kSchemaVersion) {
    *error = NewerMessage(*version);
    return false;
  }
  // Write-ahead logging lets the desktop program and a scheduled check write at
  // once; with it, a commit need not wait for the disk to be sure of it.
  return WriteAheadLogging(error) && Exec(QStringLiteral("PRAGMA synchronous = NORMAL"), {}, error) &&
         Migrate(error);
}

bool HistoryStore::Connection::OpenPostgres(QString* error) {
  const QUrl address(location, QUrl::StrictMode);
  const QString database = address.path().mid(1);
  if (!address.isValid() || database.isEmpty() || database.contains(QLatin1Char('/'))) {
    *error = QStringLiteral("The history database address %1 is not of the form postgresql://user@host[:port]/database.")
                 .arg(location);
    return false;
  }
  if (!address.password().isEmpty()) {
    *error = QStringLiteral(
                 "The history database address %1 holds a password; give it in ~/.pgpass, PGPASSFILE or PGPASSWORD "
                 "instead.")
                 .arg(address.toString(QUrl::RemovePassword));
    return false;
  }
  QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
  if (!db.isValid()) {
    *error = DriverMissing(QStringLiteral("PostgreSQL"), QStringLiteral("libqt6sql6-psql"));
    return false;
  }
  db.setHostName(address.host());
  db.setPort(address.port(5432));
  db.setUserName(address.userName());
  db.setDatabaseName(database);
  db.setConnectOptions(QStringLiteral("connect_timeout=%1").arg(options.connectTimeout.count()));
  if (!db.open()) {
    *error = QStringLiteral("The history database %1 could not be reached: %2")
                 .arg(location, Detail(db.lastError()));
    return false;
  }
  // Quiet the server's notices about what already exists. A commit need not
  // wait for the server's disk: a crash of the server may lose the last moment's
  // engines, never mix a transaction's rows, as SQLite's WAL mode here does.
  Exec(QStringLiteral("SET client_min_messages TO WARNING"), {}, nullptr);
  Exec(QStringLiteral("SET synchronous_commit TO off"), {}, nullptr);
  return Migrate(error);
}

std::unique_ptr<HistoryStore> HistoryStore::Open(const QString& location, QString* error, StoreOptions options) {
  const Driver driver = IsPostgresAddress(location) ? Driver::Postgres : Driver::Sqlite;
  auto connection = std::make_unique<Connection>(driver, location, options);
  const bool opened = driver == Driver::Postgres ? connection->OpenPostgres(error) : connection->OpenSqlite(error);
  if (!opened) return nullptr;
  return std::unique_ptr<HistoryStore>(new HistoryStore(std::move(connection)));
}

HistoryStore::HistoryStore(std::unique_ptr<Connection> connection) : connection_(std::move(connection)) {}

HistoryStore::~HistoryStore() = default;

const QString& HistoryStore::Location() const { return connection_->location; }

bool HistoryStore::KeepEngine(RunKeeping& run, const KeptEngine& engine, QString* error) {
  Connection& c = *connection_;
  qint64 id = run.id;
  // A definition asked twice in one run (both "Info" boxes) is kept once.
  const auto insertEngine = [&] {
    return c.RunPrepared(QStringLiteral("INSERT INTO history_engines (run_id, position, engine, pages_found, asked, "
                                        "pages_done, not_read, ended) VALUES (?, ?, ?, ?, ?, ?, ?, ?) "
                                        "ON CONFLICT DO NOTHING"),
                         {id, run.enginesKept, Text(engine.engine), Text(engine.pagesFound.join(QLatin1Char(','))),
                          engine.asked, qint64(engine.outcomes.size()), Text(NotReadText(engine.outcomes)),
                          Millis(engine.ended)},
                         error) != nullptr;
  };
  // After the run's row, an engine's one statement is a transaction of its own.
  const bool kept = id != 0 ? c.OneWrite(error, insertEngine) : c.InTransaction(error, [&] {
    QSqlQuery* query = c.RunPrepared(
        QStringLiteral("INSERT INTO history_runs (started, site, words, pages, program, state) "
                       "VALUES (?, ?, ?, ?, ?, ?) RETURNING id"),
        {Millis(run.header.started), Text(run.header.site), Text(run.header.words), run.header.pagesToSearch,
         Text(run.header.program), static_cast<int>(RunState::NotEnded)},
        error);
    if (!query) return false;
    if (!query->next()) {
      *error = c.Problem(query->lastError());
      return false;
    }
    id = query->value(0).toLongLong();
    query->finish();
    return insertEngine();
  });
  if (!kept) return false;
  run.id = id;
  ++run.enginesKept;
  return true;
}

bool HistoryStore::EndRun(const RunKeeping& run, RunState state, QString* error) {
  return connection_->OneWrite(error, [&] {
    return connection_->RunPrepared(QStringLiteral("UPDATE history_runs SET state = ? WHERE id = ?"),
                                    {static_cast<int>(state), run.id}, error) != nullptr;
  });
}

std::vector<KeptQuery> HistoryStore::Queries(QString* error) {
  std::vector<KeptQuery> queries;
  QSqlQuery query(connection_->Db());
  if (!connection_->Exec(query,
                         QStringLiteral("SELECT site, words, MAX(started), COUNT(*) FROM history_runs "
                                        "GROUP BY site, words ORDER BY 3 DESC, 1, 2"),
                         {}, error))
    return queries;
  while (query.next())
    queries.push_back({query.value(0).toString(), query.value(1).toString(), LocalDateOf(query.value(2)),
                       query.value(3).toInt()});
  return queries;
}

std::vector<KeptRun> HistoryStore::Runs(const RunFilter& filter, QString* error) {
  std::vector<KeptRun> runs;
  QString where = QStringLiteral(" WHERE r.site = ?");
  QVariantList values{filter.site};
  if (filter.words) {
    where += QStringLiteral(" AND r.words = ?");
    values << *filter.words;
  }
  if (filter.since.isValid()) {
    where += QStringLiteral(" AND r.started >= ?");
    values << Millis(filter.since);
  }
  const QString order = QStringLiteral(" ORDER BY r.started, r.id");
  // The runs and their engines in two queries: one joined row per engine would
  // carry, and convert, the run's own columns 86 times over.
  QSqlQuery query(connection_->Db());
  if (!connection_->Exec(query,
                         QStringLiteral("SELECT r.id, r.started, r.site, r.words, r.pages, r.program, r.state "
                                        "FROM history_runs r") +
                             where + order,
                         values, error))
    return runs;
  QHash<qint64, std::size_t> runAt;
  while (query.next()) {
    KeptRun run;
    run.id = query.value(0).toLongLong();
    run.header = {LocalDateOf(query.value(1)), query.value(2).toString(), query.value(3).toString(),
                  query.value(4).toDouble(), query.value(5).toString()};
    run.state = static_cast<RunState>(query.value(6).toInt());
    runAt.insert(run.id, runs.size());
    runs.push_back(std::move(run));
  }
  // In no order: the server need not sort 86,000 rows, which the runs' own order and each engine's position give.
  if (!connection_->Exec(query,
                         QStringLiteral("SELECT e.run_id, e.position, e.engine, e.pages_found, e.asked, e.pages_done, "
                                        "e.not_read, e.ended FROM history_runs r JOIN history_engines e "
                                        "ON e.run_id = r.id") +
                             where,
                         values, error))
    return {};
  const std::set<QString> engines(filter.engines.begin(), filter.engines.end());
  OutcomeReader outcomes;
  std::vector<std::vector<int>> positions(runs.size());  // of each run's engines, as they came
  std::size_t at = 0;
  while (query.next()) {
    const qint64 id = query.value(0).toLongLong();
    if (at >= runs.size() || runs[at].id != id) {
      // A run kept between the two queries is left to the next read.
      const auto found = runAt.constFind(id);
      if (found == runAt.cend()) continue;
      at = *found;
    }
    QString engine = query.value(2).toString();
    if (!engines.empty() && !engines.contains(engine)) continue;
    const QString pages = query.value(3).toString();
    runs[at].engines.push_back({std::move(engine), pages.isEmpty() ? QStringList() : pages.split(QLatin1Char(',')),
                                outcomes.Outcomes(query.value(5).toLongLong(), query.value(6).toString()),
                                query.value(4).toLongLong(), UtcDateOf(query.value(7))});
    positions[at].push_back(query.value(1).toInt());
  }
  for (std::size_t r = 0; r < runs.size(); ++r) InPositionOrder(runs[r].engines, positions[r]);
  if (query.lastError().isValid() && error) *error = connection_->Problem(query.lastError());
  return runs;
}

std::map<QString, PreviousResult> HistoryStore::LatestResults(const QString& site, const QString& words,
                                                              const QDateTime& before, QString* error) {
  std::map<QString, PreviousResult> latest;
  QSqlQuery query(connection_->Db());
  const qint64 beforeMillis = before.isValid() ? Millis(before) : std::numeric_limits<qint64>::max();
  if (!connection_->Exec(
          query,
          QStringLiteral(
              "SELECT engine, pages_found, asked, pages_done, not_read, ended, run_id, started FROM ("
              " SELECT e.engine, e.pages_found, e.asked, e.pages_done, e.not_read, e.ended, r.id AS run_id,"
              " r.started,"
              " ROW_NUMBER() OVER (PARTITION BY e.engine ORDER BY r.started DESC, r.id DESC) AS recency"
              " FROM history_engines e JOIN history_runs r ON r.id = e.run_id"
              " WHERE r.site = ? AND r.words = ? AND r.started < ?) latest WHERE recency = 1"),
          {site, words, beforeMillis}, error))
    return latest;
  OutcomeReader outcomes;
  while (query.next()) {
    const QString engine = query.value(0).toString();
    const QString pages = query.value(1).toString();
    latest[engine] = {{engine, pages.isEmpty() ? QStringList() : pages.split(QLatin1Char(',')),
                       outcomes.Outcomes(query.value(3).toLongLong(), query.value(4).toString()),
                       query.value(2).toLongLong(), UtcDateOf(query.value(5))},
                      LocalDateOf(query.value(7)),
                      query.value(6).toLongLong()};
  }
  return latest;
}

bool HistoryStore::Clear(const QString& site, const QString& words, QString* error) {
  const Connection& c = *connection_;
  return c.InTransaction(error, [&] {
    return c.Exec(QStringLiteral("DELETE FROM history_engines WHERE run_id IN "
                                 "(SELECT id FROM history_runs WHERE site = ? AND words = ?)"),
                  {site, words}, error) &&
           c.Exec(QStringLiteral("DELETE FROM history_runs WHERE site = ? AND words = ?"), {site, words}, error);
  });
}

bool HistoryStore::ClearAll(QString* error) {
  const Connection& c = *connection_;
  return c.InTransaction(error, [&] {
    return c.Exec(QStringLiteral("DELETE FROM history_engines"), {}, error) &&
           c.Exec(QStringLiteral("DELETE FROM history_runs"), {}, error);
  });
}

}  // namespace history
