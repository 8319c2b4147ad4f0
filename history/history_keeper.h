#pragma once

// Keeps a run in the history while it goes: each engine in a transaction of
// its own as it finishes, so a run stopped or killed keeps every engine that
// finished; the run's end when it ends. A store that fails gives one message
// and is not written again; the run and its other listener go on unaffected.

#include "history/history_store.h"
#include "search/ranking_run.h"

#include <QString>

#include <functional>
#include <map>

namespace history {

class HistoryKeeper : public RankscoutMod::RunListener {
 public:
  // `store` may be null: the keeper then only passes each call on to `next`.
  // `onProblem` hears the one message of a store that failed.
  HistoryKeeper(HistoryStore* store, const RankscoutMod::RankingRun& run, QString program,
                RankscoutMod::RunListener* next = nullptr, std::function<void(const QString&)> onProblem = {});

  void PageStarting(const RankscoutMod::PageStart& start) override;
  void EngineStarting(std::size_t engine) override;
  void EngineFinished(std::size_t engine) override;
  void RunEnded(RankscoutMod::RunEnd end) override;

  // The failure's message; empty while every write succeeded.
  const QString& Problem() const { return problem_; }

 private:
  void Fail(const QString& message);

  HistoryStore* store_;
  const RankscoutMod::RankingRun& run_;
  RankscoutMod::RunListener* next_;
  std::function<void(const QString&)> onProblem_;
  RunHeader header_;                        // words are per engine
  std::map<QString, RunKeeping> byWords_;  // a run row per set of words
  QString problem_;
};

}  // namespace history
