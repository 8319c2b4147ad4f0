/*
 * Passes each listener call on to the next listener first, then writes to the store: each finished
 * engine under one run row per set of search words, and at the run's end the state of every row
 * made. Fail records the first failed write, and every later write is skipped.
 */
#include "history/history_keeper.h"

namespace history {

HistoryKeeper::HistoryKeeper(HistoryStore* store, const RankscoutMod::RankingRun& run, QString program,
                             RankscoutMod::RunListener* next, std::function<void(const QString&)> onProblem)
    : store_(store),
      run_(run),
      next_(next),
      onProblem_(std::move(onProblem)),
      header_{QDateTime::currentDateTime(), run.request().webSite, {}, run.request().pagesToSearch,
              std::move(program)} {}

void HistoryKeeper::PageStarting(const RankscoutMod::PageStart& start) {
  if (next_) next_->PageStarting(start);
}

void HistoryKeeper::EngineStarting(std::size_t engine) {
  if (next_) next_->EngineStarting(engine);
}

void HistoryKeeper::EngineFinished(std::size_t engine) {
  if (next_) next_->EngineFinished(engine);
  if (!store_ || !problem_.isEmpty()) return;
  const RankscoutMod::EngineAsk& ask = run_.request().engines[engine];
  // The first engine with new words makes a keeping whose header is the run's, with those words;
  // later engines with the same words reuse it and its id.
  auto [keeping, made] = byWords_.try_emplace(ask.words);
  if (made) {
    keeping->second.header = header_;
    keeping->second.header.words = ask.words;
  }
  QString error;
  if (!store_->KeepEngine(keeping->second, KeptEngineOf(ask.caption, run_.results()[engine]), &error)) Fail(error);
}

void HistoryKeeper::RunEnded(RankscoutMod::RunEnd end) {
  if (next_) next_->RunEnded(end);
  if (!store_ || !problem_.isEmpty()) return;
  const RunState state = end == RankscoutMod::RunEnd::Finished ? RunState::Finished : RunState::Stopped;
  for (const auto& [words, keeping] : byWords_) {
    QString error;
    // An id of 0 means no row was written for those words; the first failure ends the loop.
    if (keeping.id != 0 && !store_->EndRun(keeping, state, &error)) return Fail(error);
  }
}

void HistoryKeeper::Fail(const QString& message) {
  problem_ = message;
  if (onProblem_) onProblem_(message);
}

}  // namespace history
