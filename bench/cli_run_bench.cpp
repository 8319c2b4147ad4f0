// Whole runs over every engine, two pages beyond the first, against the fake
// web as its own process answering each page after 100 ms: the desktop run
// (a run of the engine boxes, Select All, into a grid without windows) against
// rankscout-cli asking one engine at a time and sixteen at once, and sixteen
// at once with one engine that never answers, also for the first pages alone.

#include "bench_pages.h"
#include "dialogs/agreement_memory.h"
#include "platform/process/locations.h"
#include "search/engine_boxes.h"
#include "search/engine_catalogue.h"
#include "search/ranking_run.h"
#include "search/results_grid.h"
#include "tests/support/catalogue_addresses.h"
#include "tests/support/cli_process.h"
#include "tests/support/fake_results_display.h"
#include "tests/support/fake_web.h"

#include <QJsonArray>
#include <QJsonObject>

#include <benchmark/benchmark.h>

namespace {

constexpr double kPages = 2;
constexpr const char* kSilentHost = "web.ask.com";  // Ask's host, and no other engine's

// Routes for the fake web: every engine host answers each page after 100 ms,
// or, when `silentHost` is set, that host never answers.
QJsonArray EngineRoutes(const char* silentHost = nullptr) {
  const QString body = QString::fromUtf8(bench::ResultsPage(30 * 1024));
  QJsonArray routes;
  for (const RankscoutMod::EngineDefinition& engine : RankscoutMod::EngineCatalogue()) {
    const QString host = testsupport::CatalogueHost(engine);
    const bool silent = silentHost && host == QLatin1String(silentHost);
    routes.append(QJsonObject{{"url", QString(host + QStringLiteral("/*"))},
                              {"headers", QJsonObject{{"Content-Type", "text/html; charset=utf-8"}}},
                              {"body", body},
                              {"mode", QLatin1String(silent ? "silent" : "slow")},
                              {"chunks", 1},
                              {"delayMs", 100}});
  }
  return routes;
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
  SearchInputs inputs{QStringLiteral("rank scout"), QStringLiteral("www.site7.example"), kPages, {}};
  for (int i = 0; i < kEngineBoxCount; ++i) inputs.boxes.captions[std::size_t(i)] = EngineBoxCaption(i);
  inputs.boxes.ticked.fill(true);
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

}  // namespace
