#pragma once

// The rank history: every kept run in a SQLite file (the default) or on a
// PostgreSQL server, one set of queries for both. Opening creates the schema
// or migrates an older one in one transaction, and refuses a file that is no
// database or that a newer version wrote, leaving it as it is.

#include "history/kept_run.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace history {

// The schema version this program writes and reads; older ones are migrated.
inline constexpr int kSchemaVersion = 1;

struct StoreOptions {
  // How long a write waits for another program holding a SQLite file.
  std::chrono::milliseconds busyTimeout{5000};
  // How long opening waits for a PostgreSQL server.
  std::chrono::seconds connectTimeout{5};
};

// Which kept runs to read.
struct RunFilter {
  QString site;
  std::optional<QString> words;  // none: every words kept for the site
  QStringList engines;           // empty: every engine
  QDateTime since;               // invalid: from the first
};

// A run being kept, engine by engine; its row is written with its first engine.
struct RunKeeping {
  RunHeader header;
  qint64 id = 0;  // 0 until its row is written
  int enginesKept = 0;
};

// Whether `location` names a PostgreSQL server rather than a SQLite file.
bool IsPostgresAddress(const QString& location);

class HistoryStore {
 public:
  // Opens the history at `location`: a postgresql://user@host[:port]/db
  // address, else the path of a SQLite file (made, with its folder, when
  // missing). Null, with one clear message in `error`, when it cannot be used.
  // A password comes only from PGPASSFILE, ~/.pgpass or the environment.
  static std::unique_ptr<HistoryStore> Open(const QString& location, QString* error, StoreOptions options = {});

  ~HistoryStore();
  HistoryStore(const HistoryStore&) = delete;
  HistoryStore& operator=(const HistoryStore&) = delete;

  // The file or server address it was opened at, as the user gave it.
  const QString& Location() const;

  // Keeps one finished engine of `run` in a transaction of its own (with the
  // run's row, the first time). False, with one clear message, when not.
  bool KeepEngine(RunKeeping& run, const KeptEngine& engine, QString* error);
  // Records how a kept run ended.
  bool EndRun(const RunKeeping& run, RunState state, QString* error);

  // Every site and words with kept runs, the most recently run first.
  std::vector<KeptQuery> Queries(QString* error = nullptr);
  // The runs `filter` selects, oldest first, each with its engines.
  std::vector<KeptRun> Runs(const RunFilter& filter, QString* error = nullptr);
  // Per engine, its result in the last run of `site` and `words` that asked it,
  // among the runs started before `before` (invalid: all).
  std::map<QString, PreviousResult> LatestResults(const QString& site, const QString& words,
                                                  const QDateTime& before = {}, QString* error = nullptr);

  // Removes the kept runs of `site` and `words`, or every kept run.
  bool Clear(const QString& site, const QString& words, QString* error);
  bool ClearAll(QString* error);

 private:
  struct Connection;
  explicit HistoryStore(std::unique_ptr<Connection> connection);
  std::unique_ptr<Connection> connection_;
};

}  // namespace history
