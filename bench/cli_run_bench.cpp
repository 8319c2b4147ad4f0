// Whole runs over every engine, two pages beyond the first, against the fake
// web as its own process answering each page after 100 ms: the desktop run
// (a run of the engine boxes, Select All, into a grid without windows) against
// rankscout-cli asking one engine at a time and sixteen at once, and sixteen
// at once with one engine that never answers, also for the first pages alone.
// Then the pace: the desktop run into its results window against the
// network's own time, and the CLI's sixteen at once against one at a time.

#include "bench_pages.h"
#include "dialogs/agreement_memory.h"
#include "results/fixed_header_grid.h"
#include "results/frm_results.h"
#include "platform/process/locations.h"
#include "search/engine_boxes.h"
#include "search/engine_catalogue.h"
#include "search/ranking_run.h"
#include "search/results_grid.h"
#include "tests/support/catalogue_addresses.h"
#include "tests/support/cli_process.h"
#include "tests/support/fake_results_display.h"
#include "tests/support/fake_web.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

constexpr double kPages = 2;
constexpr const char* kSilentHost = "web.ask.com";  // Ask's host, and no other engine's

// Routes for the fake web: every engine host answers each page after
// `delayMs`, or, when `silentHost` is set, that host never answers; with
// `setsCookie`, each page sets a cookie for half a year, as engines' pages do.
QJsonArray EngineRoutes(const char* silentHost = nullptr, int delayMs = 100, bool setsCookie = false) {
  const QString body = QString::fromUtf8(bench::ResultsPage(30 * 1024));
  QJsonObject headers{{"Content-Type", "text/html; charset=utf-8"}};
  if (setsCookie) headers.insert("Set-Cookie", "pref=ID=1f0e; Max-Age=15552000; Path=/");
  QJsonArray routes;
  for (const RankscoutMod::EngineDefinition& engine : RankscoutMod::EngineCatalogue()) {
    const QString host = testsupport::CatalogueHost(engine);
    const bool silent = silentHost && host == QLatin1String(silentHost);
    routes.append(QJsonObject{{"url", QString(host + QStringLiteral("/*"))},
                              {"headers", headers},
                              {"body", body},
                              {"mode", QLatin1String(silent ? "silent" : "slow")},
                              {"chunks", 1},
                              {"delayMs", delayMs}});
  }
  return routes;
}

// Select All in the engine boxes, with `pagesToSearch` as the pages value.
RankscoutMod::SearchInputs SelectAll(double pagesToSearch) {
  using namespace RankscoutMod;
  SearchInputs inputs{QStringLiteral("rank scout"), QStringLiteral("www.site7.example"), pagesToSearch, {}};
  for (int i = 0; i < kEngineBoxCount; ++i) inputs.boxes.captions[std::size_t(i)] = EngineBoxCaption(i);
  inputs.boxes.ticked.fill(true);
  return inputs;
}

long long AllEnginesPages(double pagesToSearch) {
  long long pages = 0;
  for (const RankscoutMod::EngineDefinition& engine : RankscoutMod::EngineCatalogue())
    pages += RankscoutMod::PagePasses(engine, pagesToSearch);
  return pages;
}

void BM_DesktopRunSelectAll(benchmark::State& state) {
  bench::ScriptedWeb web(EngineRoutes());
  if (!web.Started()) return state.SkipWithError("the fake web did not start");
  testsupport::ProxyThrough proxy(web.ProxyUrl());
  using namespace RankscoutMod;
  const SearchInputs inputs = SelectAll(kPages);
  long long pages = 0;  // "Info" on both its boxes
  for (auto _ : state) {
    RankingRun run(RequestOf(inputs, EngineCatalogue()),
                   DesktopRunOptions({}));
    testsupport::FakeResultsDisplay grid;
    ResultsGridWriter writer(run, grid, inputs.boxes.captions);
    run.Run(&writer);
    pages = run.PagesTotal();
    // Every page lists the site: a row without all its pages was not read.
    if (grid.Cell(22, 1) != QLatin1String("1,2,3") || grid.Cell(22, 4) != QLatin1String("3 of 3 pages"))
      return state.SkipWithError("Google's pages were not all read");
  }
  state.counters["pages"] = double(pages);
  state.counters["ms_per_page"] = bench::PerPage(state, pages);
}
BENCHMARK(BM_DesktopRunSelectAll)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// The addresses a run of `request` asks for, in its order with one engine at a time.
QStringList RunAddresses(const RankscoutMod::RunRequest& request) {
  QStringList addresses;
  for (const RankscoutMod::EngineAsk& ask : request.engines) {
    const RankscoutMod::EncodedWords words = RankscoutMod::EncodeWords(ask.words);
    const long long passes = RankscoutMod::PagePasses(*ask.definition, request.pagesToSearch);
    for (long long k = 0; k < passes; ++k)
      addresses << RankscoutMod::PageAddress(*ask.definition, words, 1 + double(k) * ask.definition->step);
  }
  return addresses;
}

// The desktop run, Select All with pages value 1, into the results window as
// Find Ranking shows it, every page answered after 50 ms with a cookie: its time against
// the network's (pages x 50 ms), and what it adds a page; beside it curl
// asking the same addresses in the same sitting, for what the machine itself
// adds to the network's time.
void BM_DesktopRunAtNetworkPace(benchmark::State& state) {
  constexpr int kDelayMs = 50;
  bench::ScriptedWeb web(EngineRoutes(nullptr, kDelayMs, true));
  if (!web.Started()) return state.SkipWithError("the fake web did not start");
  testsupport::ProxyThrough proxy(web.ProxyUrl());
  using namespace RankscoutMod;
  const SearchInputs inputs = SelectAll(1);
  const bench::CurlPages curl(web.ProxyUrl(), RunAddresses(RequestOf(inputs, EngineCatalogue())));
  if (!curl.Installed()) return state.SkipWithError("curl is not installed");
  long long pages = 0;
  qint64 elapsedNs = 0, curlNs = 0;
  for (auto _ : state) {
    QElapsedTimer curlClock;
    curlClock.start();
    if (!curl.Fetch()) return state.SkipWithError("curl failed");
    curlNs += curlClock.nsecsElapsed();
    RankingRun run(RequestOf(inputs, EngineCatalogue()), DesktopRunOptions({}));
    frmResults window;
    QElapsedTimer clock;
    clock.start();
    window.ShowRun(run, inputs);
    elapsedNs += clock.nsecsElapsed();
    pages = run.PagesTotal();
    // Every page lists the site: an engine without all its pages was not read.
    for (const EngineResult& result : run.results())
      if (result.pagesFound.size() != result.asked || !AllPagesRead(result.outcomes, result.asked))
        return state.SkipWithError("a page was not read");
    if (window.Grid().TextMatrix(22, 1) != QLatin1String("1,2"))
      return state.SkipWithError("Google's row does not show its pages");
  }
  const double seconds = double(elapsedNs) / 1e9 / double(state.iterations());
  const double network = double(pages) * kDelayMs / 1000;
  state.counters["pages"] = double(pages);
  state.counters["network_s"] = network;
  state.counters["vs_network"] = seconds / network;
  state.counters["own_ms_per_page"] = (seconds - network) * 1000 / double(pages);
  state.counters["curl_vs_network"] = double(curlNs) / 1e9 / double(state.iterations()) / network;
}
BENCHMARK(BM_DesktopRunAtNetworkPace)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// rankscout-cli --all with `jobs` engines at once; `silent` 1 makes Ask's host
// silent; `pages` is the pages value.
void BM_CliRunAll(benchmark::State& state) {
  bench::ScriptedWeb web(EngineRoutes(state.range(1) ? kSilentHost : nullptr));
  if (!web.Started()) return state.SkipWithError("the fake web did not start");
  testsupport::ProxyThrough proxy(web.ProxyUrl());
  dialogs::RememberAcceptance(dialogs::Agreement::Terms);
  dialogs::RememberAcceptance(dialogs::Agreement::License);
  const double pagesToSearch = double(state.range(2));
  const QStringList arguments{"--site", "www.site7.example", "--words", "rank scout", "--all", "--pages",
                              QString::number(pagesToSearch),
                              "--jobs", QString::number(state.range(0)), "--format", "csv"};
  for (auto _ : state) {
    const testsupport::CliRun run = testsupport::RunCli(arguments);
    // With a silent engine the run ends as a partial one.
    if (run.exitCode != (state.range(1) ? 4 : 0)) return state.SkipWithError("rankscout-cli failed");
    // Every answering engine read all its pages (Yeandi has one only).
    const qsizetype read = run.out.count(",3 of 3 pages,") + run.out.count(",1 of 1 page,");
    if (read != 85 - state.range(1)) return state.SkipWithError("a page was not read");
  }
  state.counters["pages"] = double(AllEnginesPages(pagesToSearch));
  state.counters["ms_per_page"] = bench::PerPage(state, AllEnginesPages(pagesToSearch));
}
BENCHMARK(BM_CliRunAll)
    ->ArgNames({"jobs", "silent", "pages"})
    ->Args({1, 0, 2})
    ->Args({16, 0, 2})
    ->Args({16, 1, 2})
    ->Args({16, 0, 0})
    ->Args({16, 1, 0})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

// The time, in pages, of a run of every engine with `jobs` at once if a page
// cost nothing but the network's wait: engines start in catalogue order as
// places and their hosts come free, each engine's pages one after another.
long long ScheduledPageTimes(int jobs, double pagesToSearch) {
  struct Running {
    long long ends;
    std::string_view host;
  };
  const auto catalogue = RankscoutMod::EngineCatalogue();
  std::vector<bool> started(catalogue.size());
  std::vector<Running> running;
  long long now = 0;
  for (;;) {
    for (std::size_t e = 0; e < catalogue.size() && int(running.size()) < jobs; ++e) {
      const auto busy = [&](const Running& r) { return r.host == catalogue[e].host; };
      if (started[e] || std::any_of(running.begin(), running.end(), busy)) continue;
      started[e] = true;
      running.push_back({now + RankscoutMod::PagePasses(catalogue[e], pagesToSearch), catalogue[e].host});
    }
    if (running.empty()) return now;
    now = std::min_element(running.begin(), running.end(),
                           [](const Running& a, const Running& b) { return a.ends < b.ends; })->ends;
    std::erase_if(running, [&](const Running& r) { return r.ends == now; });
  }
}

// rankscout-cli --all with pages value 2, every page answered after 100 ms:
// --jobs 16 against --jobs 1 in one sitting, whole processes timed, beside
// the speed-up the schedule itself allows when pages cost nothing.
void BM_CliJobsSpeedUp(benchmark::State& state) {
  bench::ScriptedWeb web(EngineRoutes());
  if (!web.Started()) return state.SkipWithError("the fake web did not start");
  testsupport::ProxyThrough proxy(web.ProxyUrl());
  dialogs::RememberAcceptance(dialogs::Agreement::Terms);
  dialogs::RememberAcceptance(dialogs::Agreement::License);
  const auto arguments = [](int jobs) {
    return QStringList{"--site", "www.site7.example", "--words", "rank scout", "--all", "--pages", "2",
                       "--jobs", QString::number(jobs), "--format", "csv"};
  };
  std::pair<qint64, qint64> ns{0, 0};  // --jobs 1, --jobs 16
  QElapsedTimer clock;
  for (auto _ : state) {
    for (const auto& [jobs, total] : {std::pair<int, qint64*>{1, &ns.first}, {16, &ns.second}}) {
      clock.start();
      const testsupport::CliRun run = testsupport::RunCli(arguments(jobs));
      *total += clock.nsecsElapsed();
      if (run.exitCode != 0 || run.out.count(",3 of 3 pages,") + run.out.count(",1 of 1 page,") != 85)
        return state.SkipWithError("a page was not read");
    }
  }
  const double iterations = double(state.iterations());
  state.counters["jobs1_s"] = double(ns.first) / 1e9 / iterations;
  state.counters["jobs16_s"] = double(ns.second) / 1e9 / iterations;
  state.counters["speed_up"] = double(ns.first) / double(ns.second);
  state.counters["schedule_bound"] = double(ScheduledPageTimes(1, 2)) / double(ScheduledPageTimes(16, 2));
}
BENCHMARK(BM_CliJobsSpeedUp)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
