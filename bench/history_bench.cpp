// The rank history on SQLite and on PostgreSQL (a durable server of the
// benchmark's own, started with tests/scripts/postgres_server.sh): keeping one
// Select All run of 86 engines with eleven pages each, reading back a site and
// words with 1,000 such runs (86,000 engine rows), the History window opening
// them (read, table and chart drawn, in one figure), each engine's latest
// result among them, and `rankscout-cli history` printing those 86,000 rows.
// On a shared machine the CPU times say more than the wall times: the
// PostgreSQL figures count the server's CPU time too ("server_cpu_ms").

#include "history/history_store.h"
#include "results/frm_history.h"
#include "tests/support/cli_process.h"
#include "tests/support/test_environment.h"
#include "tests/unit/history/kept_history.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QProcess>

#include <benchmark/benchmark.h>

#include <map>

#include <sys/resource.h>
#include <unistd.h>

namespace {

using historytest::Backend;

constexpr int kEngines = 86;
constexpr int kPagesEach = 11;  // the pages value 10
constexpr int kRuns = 1000;

// The benchmark's PostgreSQL server, from the first benchmark that needs it to the end.
class BenchServer {
 public:
  BenchServer() { Script(QStringLiteral("start")); }
  ~BenchServer() { Script(QStringLiteral("stop")); }

 private:
  static void Script(const QString& action) {
    QProcess::execute(QStringLiteral(RANKSCOUT_POSTGRES_SCRIPT),
                      {action, QStringLiteral(RANKSCOUT_TEST_POSTGRES_DIR), QStringLiteral("durable")});
  }
};

// The CPU time, in milliseconds, of the benchmark's PostgreSQL server: its
// postmaster, the processes it started and waited for, and those still running.
double ServerCpuMs() {
  const QByteArray dataDir = testsupport::FileContents(QStringLiteral(RANKSCOUT_TEST_POSTGRES_DIR "/datadir")).trimmed();
  const QByteArray postmaster = testsupport::FileContents(QString::fromUtf8(dataDir) + "/postmaster.pid").split('\n').value(0);
  if (postmaster.isEmpty()) return 0;
  double ticks = 0;
  for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) continue;
    const QByteArray line = stat.readAll();
    // After the name in parentheses: state, ppid, ..., utime, stime, then its ended children's.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 15) continue;
    if (pid.toLatin1() == postmaster)
      ticks += fields[11].toDouble() + fields[12].toDouble() + fields[13].toDouble() + fields[14].toDouble();
    else if (fields[1] == postmaster)
      ticks += fields[11].toDouble() + fields[12].toDouble();
  }
  return ticks * 1000.0 / double(::sysconf(_SC_CLK_TCK));
}

// Adds the server's CPU time per iteration since `before` to the figures of a PostgreSQL benchmark.
void CountServerCpu(benchmark::State& state, double before) {
  if (state.range(0) == int(Backend::Postgres) && state.iterations() > 0)
    state.counters["server_cpu_ms"] = (ServerCpuMs() - before) / double(state.iterations());
}

// A new history file, or a new database on the benchmark's server.
QString NewLocation(Backend backend, QString* skipWhy) {
  if (backend == Backend::Sqlite)
    return QDir::currentPath() + QStringLiteral("/history-%1.sqlite").arg(QDateTime::currentMSecsSinceEpoch());
  static BenchServer server;
  return historytest::FreshLocation(backend, skipWhy);
}

std::vector<history::KeptEngine> SelectAllRun(int run) {
  std::vector<history::KeptEngine> engines;
  for (int e = 0; e < kEngines; ++e) {
    QStringList reasons;
    for (int page = 1; page <= kPagesEach; ++page)
      reasons << (e % 17 == 0 && page == kPagesEach ? QStringLiteral("no answer in 5 s") : QString());
    const QStringList found = (e + run) % 3 == 0 ? QStringList{QString::number(1 + (e + run) % 10)} : QStringList();
    engines.push_back(historytest::Engine(QStringLiteral("Engine %1").arg(e), found, reasons));
  }
  return engines;
}

bool KeepRun(history::HistoryStore& store, const std::vector<history::KeptEngine>& engines, const QDateTime& started) {
  history::RunKeeping keeping{{started, QStringLiteral("www.site7.example"), QStringLiteral("rank scout"), 10,
                               history::kCliProgram}};
  QString error;
  for (const history::KeptEngine& engine : engines)
    if (!store.KeepEngine(keeping, engine, &error)) return false;
  return store.EndRun(keeping, history::RunState::Finished, &error);
}

std::unique_ptr<history::HistoryStore> OpenFresh(benchmark::State& state, QString* location) {
  QString skipWhy;
  *location = NewLocation(Backend(state.range(0)), &skipWhy);
  if (location->isEmpty()) {
    state.SkipWithError(qPrintable(skipWhy));
    return nullptr;
  }
  QString error;
  auto store = history::HistoryStore::Open(*location, &error);
  if (!store) state.SkipWithError(qPrintable(error));
  return store;
}

void BM_KeepSelectAllRun(benchmark::State& state) {
  QString location;
  const auto store = OpenFresh(state, &location);
  if (!store) return;
  const std::vector<history::KeptEngine> engines = SelectAllRun(0);
  const double serverBefore = ServerCpuMs();
  for (auto _ : state)
    if (!KeepRun(*store, engines, QDateTime::currentDateTime())) return state.SkipWithError("a run was not kept");
  state.counters["engines"] = kEngines;
  CountServerCpu(state, serverBefore);
}
BENCHMARK(BM_KeepSelectAllRun)->ArgName("postgres")->Arg(0)->Arg(1)->Iterations(50)->Unit(benchmark::kMillisecond)->UseRealTime();

// One history of 1,000 runs per backend, made by the first benchmark that reads it.
QString ThousandRuns(benchmark::State& state) {
  static std::map<int, QString> made;
  const int backend = int(state.range(0));
  if (made.contains(backend)) return made[backend];
  QString location;
  const auto store = OpenFresh(state, &location);
  if (!store) return {};
  const QDateTime first(QDate(2024, 1, 1), QTime(6, 0));
  for (int run = 0; run < kRuns; ++run)
    if (!KeepRun(*store, SelectAllRun(run), first.addSecs(qint64(run) * 3600 * 20))) {
      state.SkipWithError("the history was not made");
      return {};
    }
  return made[backend] = location;
}

void BM_ReadSiteThousandRuns(benchmark::State& state) {
  const QString location = ThousandRuns(state);
  if (location.isEmpty()) return;
  QString error;
  const auto store = history::HistoryStore::Open(location, &error);
  if (!store) return state.SkipWithError(qPrintable(error));
  history::RunFilter filter;
  filter.site = QStringLiteral("www.site7.example");
  filter.words = QStringLiteral("rank scout");
  std::size_t rows = 0;
  const double serverBefore = ServerCpuMs();
  for (auto _ : state) {
    const std::vector<history::KeptRun> runs = store->Runs(filter, &error);
    rows = 0;
    for (const history::KeptRun& run : runs) rows += run.engines.size();
    if (rows != std::size_t(kRuns) * kEngines) return state.SkipWithError("the history did not read whole");
  }
  state.counters["rows"] = double(rows);
  CountServerCpu(state, serverBefore);
}
BENCHMARK(BM_ReadSiteThousandRuns)->ArgName("postgres")->Arg(0)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// The History window opening the site and words with 1,000 runs, as the user
// sees it: the runs read, the table and chart made from them, the engines
// ticked at first, and the window with its table and chart drawn.
void BM_OpenHistoryWindowThousandRuns(benchmark::State& state) {
  const QString location = ThousandRuns(state);
  if (location.isEmpty()) return;
  QImage image;
  const double serverBefore = ServerCpuMs();
  for (auto _ : state) {
    QString error;
    auto store = history::HistoryStore::Open(location, &error);
    if (!store) return state.SkipWithError(qPrintable(error));
    results::frmHistory window(std::move(store));
    window.resize(940, 640);
    image = window.grab().toImage();
    benchmark::DoNotOptimize(image.bits());
  }
  state.counters["rows"] = double(kRuns) * kEngines;
  CountServerCpu(state, serverBefore);
}
BENCHMARK(BM_OpenHistoryWindowThousandRuns)->ArgName("postgres")->Arg(0)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

// Each engine's latest result among the 1,000 runs, as a new run compares with them.
void BM_LatestResultsThousandRuns(benchmark::State& state) {
  const QString location = ThousandRuns(state);
  if (location.isEmpty()) return;
  QString error;
  const auto store = history::HistoryStore::Open(location, &error);
  if (!store) return state.SkipWithError(qPrintable(error));
  for (auto _ : state)
    if (store->LatestResults(QStringLiteral("www.site7.example"), QStringLiteral("rank scout")).size() !=
        std::size_t(kEngines))
      return state.SkipWithError("not every engine's latest result was read");
}
BENCHMARK(BM_LatestResultsThousandRuns)->ArgName("postgres")->Arg(0)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CliHistoryThousandRuns(benchmark::State& state) {
  const QString location = ThousandRuns(state);
  if (location.isEmpty()) return;
  // The program's own CPU time: the benchmark mostly waits for it.
  rusage before{};
  ::getrusage(RUSAGE_CHILDREN, &before);
  for (auto _ : state) {
    const testsupport::CliRun run = testsupport::RunCli({"history", "--site", "www.site7.example", "--words",
                                                         "rank scout", "--format", "csv", "--database", location});
    if (run.exitCode != 0 || run.out.count('\n') != kRuns * kEngines + 1)
      return state.SkipWithError("rankscout-cli history did not print every row");
  }
  rusage after{};
  ::getrusage(RUSAGE_CHILDREN, &after);
  const auto ms = [](const timeval& t) { return double(t.tv_sec) * 1000 + double(t.tv_usec) / 1000; };
  state.counters["rows"] = kRuns * kEngines;
  state.counters["cli_cpu_ms"] = (ms(after.ru_utime) + ms(after.ru_stime) - ms(before.ru_utime) - ms(before.ru_stime)) /
                                 double(state.iterations());
}
BENCHMARK(BM_CliHistoryThousandRuns)->ArgName("postgres")->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
