#include "bench_pages.h"
#include "platform/process/locations.h"
#include "search/page_outcome.h"
#include "search/ranking_run.h"
#include "platform/web/network_access.h"
#include "tests/support/document_wait.h"
#include "tests/support/fake_web.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

constexpr int kPages = 100;

// A 30 KB results page for every path of bench.test.
QJsonArray BenchRoutes() {
  return {QJsonObject{{"url", "bench.test/*"},
                      {"headers", QJsonObject{{"Content-Type", "text/html; charset=utf-8"}}},
                      {"body", QString::fromUtf8(bench::ResultsPage(30 * 1024))}}};
}

using namespace RankscoutMod;

// Page i of the engine below.
QString PageAddress(int i) {
  return QStringLiteral("http://bench.test/search?q=rank+scout&start=%1").arg(i * 10);
}

const EngineDefinition kBenchEngine{
    "Bench", 10, LastPage::StepTimesPagesPlusStep, "bench.test",
    {Text("/search?q="), SearchWordsAs(Words::Plus), Text("&start="), PageValue(Page::Offset)}};

// `engine` asked for "rank scout", with `pagesToSearch` as the pages value.
RunRequest OneEngine(const EngineDefinition& engine, double pagesToSearch) {
  return {QStringLiteral("www.site7.example"), pagesToSearch, {{QStringLiteral("Bench"), &engine, QStringLiteral("rank scout")}}};
}

// As the desktop program runs: the shared cache and cookies, purged after each
// page, and each page's text dumped into the program folder.
RunOptions DesktopOptions() { return DesktopRunOptions({}); }

// A desktop run of one engine over 100 pages: for each, load, wait, dump,
// scan, delete, purge.
void BM_FetchAndScan100Pages(benchmark::State& state) {
  bench::ScriptedWeb web(BenchRoutes());
  if (!web.Started()) return state.SkipWithError("the fake web did not start");
  testsupport::ProxyThrough proxy(web.ProxyUrl());
  for (auto _ : state) {
    RankingRun run(OneEngine(kBenchEngine, kPages - 1), DesktopOptions());
    run.Run();
    // Every page lists the site: each must have been loaded and scanned.
    const EngineResult& result = run.results().front();
    if (result.pagesFound.size() != kPages) return state.SkipWithError("a page was not found on the site");
    if (!AllPagesRead(result.outcomes, kPages)) return state.SkipWithError("a page was not read whole");
  }
  state.counters["ms_per_page"] = bench::PerPage(state, kPages);
}
BENCHMARK(BM_FetchAndScan100Pages)->Unit(benchmark::kMillisecond)->UseRealTime();

// The loads alone, each followed by the purge so that every page is fetched
// afresh: what a run's page costs without the page's text, dump and scan.
void BM_Load100Pages(benchmark::State& state) {
  bench::ScriptedWeb web(BenchRoutes());
  if (!web.Started()) return state.SkipWithError("the fake web did not start");
  testsupport::ProxyThrough proxy(web.ProxyUrl());
  for (auto _ : state) {
    for (int i = 0; i < kPages; ++i) {
      testsupport::WaitUntilComplete(*testsupport::OpenDocument(PageAddress(i)), 5000);
      platform::EmptyCacheAndCookies();
    }
  }
  state.counters["ms_per_page"] = bench::PerPage(state, kPages);
}
BENCHMARK(BM_Load100Pages)->Unit(benchmark::kMillisecond)->UseRealTime();

// curl fetching the same 100 addresses through the same fake web, in one process.
void BM_Curl100Pages(benchmark::State& state) {
  const QString curl = QStandardPaths::findExecutable(QStringLiteral("curl"));
  if (curl.isEmpty()) return state.SkipWithError("curl is not installed");
  bench::ScriptedWeb web(BenchRoutes());
  if (!web.Started()) return state.SkipWithError("the fake web did not start");
  QStringList args{QStringLiteral("-s"), QStringLiteral("--proxy"), web.ProxyUrl()};
  for (int i = 0; i < kPages; ++i) args << QStringLiteral("-o") << QStringLiteral("/dev/null") << PageAddress(i);
  for (auto _ : state) {
    QProcess process;
    process.start(curl, args);
    process.waitForFinished(60000);
    if (process.exitCode() != 0) return state.SkipWithError("curl failed");
  }
  state.counters["ms_per_page"] = bench::PerPage(state, kPages);
}
BENCHMARK(BM_Curl100Pages)->Unit(benchmark::kMillisecond)->UseRealTime();

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The CPU the process uses while one page stalls for the whole wait.
void BM_StalledPageCpu(benchmark::State& state) {
  testsupport::FakeWeb web;
  const QByteArray page = bench::ResultsPage(30 * 1024);
  web.Serve("stall.test/*", testsupport::FakeResponse::Stalled(page, page.size() / 2));
  testsupport::ProxyThrough proxy(web);
  const EngineDefinition stalling{"Stall", 10, LastPage::SinglePage, "stall.test",
                                  {Text("/search?q="), SearchWordsAs(Words::Plus)}};
  double cpu = 0;
  for (auto _ : state) {
    RankingRun run(OneEngine(stalling, 0), DesktopOptions());
    const double before = CpuSeconds();
    run.Run();
    cpu += CpuSeconds() - before;
  }
  state.counters["cpu_s"] = cpu / double(state.iterations());
}
BENCHMARK(BM_StalledPageCpu)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
