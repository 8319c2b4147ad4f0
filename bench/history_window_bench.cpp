// The History window's share of opening a site and words with 1,000 runs of
// 86 engines each (86,000 engine rows), once the store has read them back
// (history_bench's ReadSiteThousandRuns): the table and the chart's data made
// from the runs, the table laid out, and the chart of the engines ticked at
// first (five) drawn; then the chart again with all 86 ticked.

#include "results/history_table.h"
#include "results/history_table_model.h"
#include "results/rank_chart.h"

#include <QHeaderView>
#include <QImage>
#include <QTableView>

#include <benchmark/benchmark.h>

namespace {

constexpr int kEngines = 86;
constexpr int kPagesEach = 11;  // the pages value 10
constexpr int kRuns = 1000;

std::vector<history::KeptRun> ThousandRuns() {
  std::vector<history::KeptRun> runs;
  const QDateTime first(QDate(2024, 1, 1), QTime(6, 0));
  for (int r = 0; r < kRuns; ++r) {
    history::KeptRun run;
    run.id = r + 1;
    run.header = {first.addSecs(qint64(r) * 3600 * 20), QStringLiteral("www.site7.example"),
                  QStringLiteral("rank scout"), 10, history::kCliProgram};
    for (int e = 0; e < kEngines; ++e) {
      history::KeptEngine engine{QStringLiteral("Engine %1").arg(e), {}, {}, kPagesEach, {}};
      if ((e + r) % 3 == 0) engine.pagesFound << QString::number(1 + (e + r) % 10);
      for (int page = 1; page <= kPagesEach; ++page)
        engine.outcomes.push_back({QString::number(page), e % 17 == 0 && page == kPagesEach ? QStringLiteral("no answer in 5 s") : QString()});
      run.engines.push_back(std::move(engine));
    }
    runs.push_back(std::move(run));
  }
  return runs;
}

void DrawChart(benchmark::State& state, int ticked) {
  const std::vector<history::KeptRun> kept = ThousandRuns();
  results::HistoryTableModel model;
  QTableView table;
  table.setModel(&model);
  table.horizontalHeader()->setDefaultSectionSize(120);
  table.resize(940, 240);
  results::RankChart chart;
  chart.resize(940, 380);
  QImage image(chart.size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<history::KeptRun> runs = kept;  // as the store hands them over
    state.ResumeTiming();
    results::HistoryTable made = results::HistoryTableOf(std::move(runs));
    chart.SetHistory(made.ranking);
    model.SetTable(std::move(made));
    table.resizeColumnToContents(0);
    for (int e = 0; e < ticked; ++e) chart.SetEngineShown(e, true);
    chart.render(&image);
    benchmark::DoNotOptimize(image.bits());
  }
  state.counters["rows"] = double(kRuns) * kEngines;
}

void BM_HistoryWindowThousandRuns(benchmark::State& state) { DrawChart(state, int(state.range(0))); }
BENCHMARK(BM_HistoryWindowThousandRuns)->ArgName("ticked")->Arg(5)->Arg(kEngines)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
