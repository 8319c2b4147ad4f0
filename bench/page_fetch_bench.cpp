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

// As the desktop program runs: the shared cache and cookies, purged after each page.
RunOptions DesktopOptions() { return DesktopRunOptions({}); }

// A desktop run of one engine over 100 pages, each loaded, waited for,
// scanned and purged; false when a page was not read whole or its site not found.
bool FetchAndScanPages() {
  RankingRun run(OneEngine(kBenchEngine, kPages - 1), DesktopOptions());
  run.Run();
  // Every page lists the site: each must have been loaded and scanned.
  const EngineResult& result = run.results().front();
  return result.pagesFound.size() == kPages && AllPagesRead(result.outcomes, kPages);
}

// The same 100 loads alone, each followed by the purge so that every page is
// fetched afresh, as a run holds them: what a run's page costs without its text and scan.
void LoadPages() {
  const platform::PurgedPages purged;
  for (int i = 0; i < kPages; ++i) {
    testsupport::WaitUntilComplete(*testsupport::OpenDocument(PageAddress(i)), 5000);
    platform::EmptyCacheAndCookies();
  }
}

// The same 100 addresses for curl.
QStringList PageAddresses() {
  QStringList addresses;
  for (int i = 0; i < kPages; ++i) addresses << PageAddress(i);
  return addresses;
}

void BM_FetchAndScan100Pages(benchmark::State& state) {
  bench::ScriptedWeb web(BenchRoutes());
  if (!web.Started()) return state.SkipWithError("the fake web did not start");
  testsupport::ProxyThrough proxy(web.ProxyUrl());
  for (auto _ : state)
    if (!FetchAndScanPages()) return state.SkipWithError("a page was not read or its site not found");
  state.counters["ms_per_page"] = bench::PerPage(state, kPages);
}
BENCHMARK(BM_FetchAndScan100Pages)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Load100Pages(benchmark::State& state) {
  bench::ScriptedWeb web(BenchRoutes());
  if (!web.Started()) return state.SkipWithError("the fake web did not start");
  testsupport::ProxyThrough proxy(web.ProxyUrl());
  for (auto _ : state) LoadPages();
  state.counters["ms_per_page"] = bench::PerPage(state, kPages);
}
BENCHMARK(BM_Load100Pages)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Curl100Pages(benchmark::State& state) {
  bench::ScriptedWeb web(BenchRoutes());
  if (!web.Started()) return state.SkipWithError("the fake web did not start");
  const bench::CurlPages curl(web.ProxyUrl(), PageAddresses());
  if (!curl.Installed()) return state.SkipWithError("curl is not installed");
  for (auto _ : state)
    if (!curl.Fetch()) return state.SkipWithError("curl failed");
  state.counters["ms_per_page"] = bench::PerPage(state, kPages);
}
BENCHMARK(BM_Curl100Pages)->Unit(benchmark::kMillisecond)->UseRealTime();

// The three above taken in turn in every iteration, against one fake web, so
// that their ratios come from one sitting: fetch-and-scan against a bare
// load (what the text, scan and the rest of a run add), a bare load against
// curl (what the loader adds to the network).
void BM_PageCostRatios(benchmark::State& state) {
  bench::ScriptedWeb web(BenchRoutes());
  if (!web.Started()) return state.SkipWithError("the fake web did not start");
  const bench::CurlPages curl(web.ProxyUrl(), PageAddresses());
  if (!curl.Installed()) return state.SkipWithError("curl is not installed");
  testsupport::ProxyThrough proxy(web.ProxyUrl());
  qint64 fetchAndScanNs = 0, loadNs = 0, curlNs = 0;
  QElapsedTimer clock;
  for (auto _ : state) {
    clock.start();
    if (!curl.Fetch()) return state.SkipWithError("curl failed");
    curlNs += clock.nsecsElapsed();
    clock.start();
    LoadPages();
    loadNs += clock.nsecsElapsed();
    clock.start();
    if (!FetchAndScanPages()) return state.SkipWithError("a page was not read or its site not found");
    fetchAndScanNs += clock.nsecsElapsed();
  }
  const double pages = double(state.iterations()) * kPages;
  state.counters["fetch_scan_ms"] = double(fetchAndScanNs) / 1e6 / pages;
  state.counters["load_ms"] = double(loadNs) / 1e6 / pages;
  state.counters["curl_ms"] = double(curlNs) / 1e6 / pages;
  state.counters["scan_vs_load"] = double(fetchAndScanNs) / double(loadNs);
  state.counters["load_vs_curl"] = double(loadNs) / double(curlNs);
}
BENCHMARK(BM_PageCostRatios)->MinTime(3)->Unit(benchmark::kMillisecond)->UseRealTime();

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
