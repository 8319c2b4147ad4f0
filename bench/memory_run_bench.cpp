// Whole runs over the fake web as its own process, for what they cost in
// memory: the peak resident size, the heap still in use after the run, and for
// a long run of fast pages how memory and speed hold up from its start to its end.

#include "platform/process/event_wait.h"
#include "platform/process/locations.h"
#include "search/ranking_run.h"
#include "tests/support/fake_web.h"

#include "bench_pages.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr qint64 kMiB = 1024 * 1024;
constexpr int kEngines = 86;

// A line of /proc/self/status in MiB ("VmRSS", "VmHWM").
double StatusMiB(const char* field) {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  const QByteArray prefix = QByteArray(field) + ':';
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith(prefix)) return line.mid(prefix.size()).trimmed().split(' ').value(0).toDouble() / 1024;
  return 0;
}

// The peak is counted from here on.
void ResetPeak() {
  QFile refs(QStringLiteral("/proc/self/clear_refs"));
  if (refs.open(QIODevice::WriteOnly)) refs.write("5");
}

double HeapInUseMiB() {
  const struct mallinfo2 info = mallinfo2();
  return double(info.uordblks + info.hblkhd) / double(kMiB);
}

// One route per engine host, e0.test ... e85.test, each answering with `response`.
QJsonArray EngineRoutes(const QJsonObject& response) {
  QJsonArray routes;
  for (int e = 0; e < kEngines; ++e) {
    QJsonObject route = response;
    route.insert(QStringLiteral("url"), QStringLiteral("e%1.test/*").arg(e));
    routes.append(route);
  }
  return routes;
}

// Calls `after` with the number of pages done as each page ends.
class PagesDone : public RankscoutMod::RunListener {
 public:
  PagesDone(const std::function<void(long long)>& after, long long pages) : after_(after), pages_(pages) {}
  void PageStarting(const RankscoutMod::PageStart& start) override {
    if (start.pagesDone > 0) after_(start.pagesDone);
  }
  void RunEnded(RankscoutMod::RunEnd) override { after_(pages_); }

 private:
  const std::function<void(long long)>& after_;
  long long pages_;
};

// A desktop run of `engines` engines on e0.test, e1.test, ... with
// `pagesEach` pages each, engine after engine, calling `after` with the number
// of pages done after each; every page must show the site, or none when
// `expectHit` is false.
void RunPages(benchmark::State& state, const QJsonObject& response, int engines, int pagesEach,
              const std::function<void(long long)>& after = {}, bool expectHit = true) {
  bench::ScriptedWeb web(EngineRoutes(response));
  if (!web.Started()) return state.SkipWithError("the fake web did not start");
  testsupport::ProxyThrough proxy(web.ProxyUrl());
  using namespace RankscoutMod;
  std::vector<std::string> hosts;
  for (int e = 0; e < engines; ++e) hosts.push_back("e" + std::to_string(e) + ".test");
  std::vector<EngineDefinition> definitions;
  for (const std::string& host : hosts)
    definitions.push_back({"Engine", 10, LastPage::StepTimesPagesPlusStep, host,
                           {Text("/search?q="), SearchWordsAs(Words::Plus), Text("&start="), PageValue(Page::Offset)}});
  RunRequest request{QStringLiteral("www.site7.example"), double(pagesEach - 1), {}};
  for (const EngineDefinition& engine : definitions)
    request.engines.push_back({QStringLiteral("Engine"), &engine, QStringLiteral("rank scout")});
  ResetPeak();
  {
    RankingRun run(std::move(request), DesktopRunOptions({}));
    PagesDone listener(after, run.PagesTotal());
    run.Run(after ? &listener : nullptr);
    for (const EngineResult& result : run.results())
      if (result.pagesFound.size() != (expectHit ? pagesEach : 0))
        return state.SkipWithError("a page's result is not the expected one");
  }
  state.counters["peak_rss_MiB"] = StatusMiB("VmHWM");
  state.counters["heap_after_MiB"] = HeapInUseMiB();
}

QJsonObject Flood(qint64 bytes, qint64 stallAfter) {
  return {{QStringLiteral("mode"), QStringLiteral("flood")},
          {QStringLiteral("headers"), QJsonObject{{QStringLiteral("Content-Type"), QStringLiteral("text/html")}}},
          {QStringLiteral("body"), QStringLiteral("<p>www.site7.example</p>")},
          {QStringLiteral("floodBytes"), bytes},
          {QStringLiteral("stallAfter"), stallAfter}};
}

// (a) Every engine sends a 1 GB body: each page is cut at the size bound.
void BM_MemoryGigabyteBodies(benchmark::State& state) {
  for (auto _ : state) RunPages(state, Flood(1024 * kMiB, 0), kEngines, 1);
}
BENCHMARK(BM_MemoryGigabyteBodies)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// (b) 20 pages send 12 MB and then nothing: each waits the full 5 seconds.
void BM_MemoryStalledPages(benchmark::State& state) {
  for (auto _ : state) RunPages(state, Flood(24 * kMiB, 12 * kMiB), 20, 1);
}
BENCHMARK(BM_MemoryStalledPages)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// (d) 5 pages whose head never ends (header lines as fast as the client takes
// them): each is read until its 5 seconds are up, as the library bounds no head.
void BM_MemoryEndlessHeads(benchmark::State& state) {
  const QJsonObject head{{QStringLiteral("mode"), QStringLiteral("hugehead")},
                         {QStringLiteral("floodBytes"), -1},
                         {QStringLiteral("body"), QStringLiteral("<p>www.site7.example</p>")}};
  for (auto _ : state) {
    RunPages(state, head, 5, 1, {}, false);
    // The network library's thread lets go of the head it was reading once it
    // takes up the abort, a moment after the page ended.
    platform::PauseWithEvents(std::chrono::seconds(2));
    state.counters["heap_2s_later_MiB"] = HeapInUseMiB();
  }
}
BENCHMARK(BM_MemoryEndlessHeads)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// (c) 20,000 fast 30 KB pages, 250 on each of 80 engines: memory and speed
// at the start and at the end.
void BM_MemoryFastPages(benchmark::State& state) {
  constexpr int kPages = 20'000;
  constexpr int kPagesEach = 250;
  constexpr int kStretch = 2'000;
  const QJsonObject page{
      {QStringLiteral("headers"), QJsonObject{{QStringLiteral("Content-Type"), QStringLiteral("text/html")}}},
      {QStringLiteral("body"), QString::fromUtf8(bench::ResultsPage(30 * 1024))}};
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    double rssFirst = 0, rssLast = 0, firstSeconds = 0, lastStart = 0, lastSeconds = 0;
    RunPages(state, page, kPages / kPagesEach, kPagesEach, [&](long long done) {
      if (done == kStretch) {
        rssFirst = StatusMiB("VmRSS");
        firstSeconds = double(clock.nsecsElapsed()) / 1e9;
      }
      if (done == kPages - kStretch) lastStart = double(clock.nsecsElapsed()) / 1e9;
      if (done == kPages) {
        rssLast = StatusMiB("VmRSS");
        lastSeconds = double(clock.nsecsElapsed()) / 1e9 - lastStart;
      }
    });
    state.counters["rss_at_2000_MiB"] = rssFirst;
    state.counters["rss_at_20000_MiB"] = rssLast;
    state.counters["growth_B_per_page"] = (rssLast - rssFirst) * double(kMiB) / (kPages - kStretch);
    state.counters["first_2000_pages_per_s"] = kStretch / firstSeconds;
    state.counters["last_2000_pages_per_s"] = kStretch / lastSeconds;
    state.counters["last_vs_first_speed"] = firstSeconds / lastSeconds;
  }
}
BENCHMARK(BM_MemoryFastPages)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
