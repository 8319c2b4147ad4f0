// rankscout-cli --checks over many checks against the fake web as its own
// process: the time and the CLI's peak resident size for 100 and 1,000
// checks, one engine at a time and sixteen at once. Each check asks one page
// of one engine, the engines taken in turn through the catalogue, so every
// host gets many checks under the one politeness budget. A peak that stays
// the same from 100 to 1,000 checks is memory that stays flat over the run.

#include "bench_pages.h"
#include "dialogs/agreement_memory.h"
#include "search/engine_catalogue.h"
#include "tests/support/catalogue_addresses.h"
#include "tests/support/cli_process.h"
#include "tests/support/fake_web.h"
#include "tests/support/test_environment.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTimer>

#include <algorithm>

#include <benchmark/benchmark.h>

namespace {

// Every engine host answers each page after 20 ms with a 30 KiB results page.
QJsonArray EngineRoutes() {
  const QString body = QString::fromUtf8(bench::ResultsPage(30 * 1024));
  QJsonArray routes;
  for (const RankscoutMod::EngineDefinition& engine : RankscoutMod::EngineCatalogue())
    routes.append(QJsonObject{{"url", QString(testsupport::CatalogueHost(engine) + QStringLiteral("/*"))},
                              {"headers", QJsonObject{{"Content-Type", "text/html; charset=utf-8"}}},
                              {"body", body},
                              {"mode", "slow"},
                              {"chunks", 1},
                              {"delayMs", 20}});
  return routes;
}

// `count` checks, each its own site and words, one engine each in catalogue turn.
QString WriteChecks(int count) {
  QByteArray text = "site,words,engines,pages\n";
  const auto& catalogue = RankscoutMod::EngineCatalogue();
  for (int i = 0; i < count; ++i) {
    const auto& engine = catalogue[std::size_t(i) % catalogue.size()];
    text += "site" + QByteArray::number(i) + ".example,rank scout " + QByteArray::number(i) + ",\"" +
            QByteArray(engine.caption.data(), qsizetype(engine.caption.size())) + "\",0\n";
  }
  const QString path = QDir::current().filePath(QStringLiteral("checks-%1.csv").arg(count));
  testsupport::WriteFile(path, text);
  return path;
}

// VmHWM of a running process in MiB: its peak resident size so far.
double PeakMiB(qint64 pid) {
  QFile status(QStringLiteral("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
  return 0;
}

void BM_CliChecks(benchmark::State& state) {
  bench::ScriptedWeb web(EngineRoutes());
  if (!web.Started()) return state.SkipWithError("the fake web did not start");
  testsupport::ProxyThrough proxy(web.ProxyUrl());
  dialogs::RememberAcceptance(dialogs::Agreement::Terms);
  dialogs::RememberAcceptance(dialogs::Agreement::License);
  const int checks = int(state.range(0));
  const QString file = WriteChecks(checks);
  const QString output = QDir::current().filePath(QStringLiteral("rows.ndjson"));
  double peak = 0;
  for (auto _ : state) {
    // The peak is read while the program runs; it only grows, so the last reading is the run's.
    QTimer sampler;
    qint64 pid = 0;
    QObject::connect(&sampler, &QTimer::timeout, [&] { peak = std::max(peak, PeakMiB(pid)); });
    const testsupport::CliRun run = testsupport::RunCli(
        {"--checks", file, "--jobs", QString::number(state.range(1)), "--format", "ndjson", "--output", output,
         "--quiet"},
        [&](QProcess& process) {
          pid = process.processId();
          sampler.start(20);
        });
    if (run.exitCode != 0) return state.SkipWithError("rankscout-cli failed");
    const qsizetype rows = testsupport::FileContents(output).count('\n');
    if (rows != checks) return state.SkipWithError("a check has no row");
  }
  state.counters["checks"] = checks;
  state.counters["peak_rss_MiB"] = peak;
  state.counters["ms_per_check"] = bench::PerPage(state, checks);
}
BENCHMARK(BM_CliChecks)
    ->ArgNames({"checks", "jobs"})
    ->Args({100, 1})
    ->Args({1000, 1})
    ->Args({100, 16})
    ->Args({1000, 16})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
