#pragma once

// Many engines at once on the one event loop: up to a number of engines load
// a page each at the same time, each engine's pages one after another, and
// never two engines of one host at once. Every page loads fresh, through an
// access of its own, and ends as the desktop run's pages end: complete, after
// the page limit, or stopped.

#include "search/engine_definition.h"
#include "search/page_outcome.h"
#include "search/search_words.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace platform {
class HtmlDocument;
}

namespace cli {

// One engine asked for one word set.
struct EngineJob {
  QString caption;
  const RankscoutMod::EngineDefinition* definition;
  QString words;
};

// What one engine's pages gave.
struct EngineResult {
  bool started = false;
  bool finished = false;
  QStringList pagesFound;  // page numbers, in loop order
  std::vector<RankscoutMod::PageOutcome> outcomes;
  long long asked = 0;  // pages its loop asks for
  QDateTime ended;      // when it finished or was stopped, as the grid's rows are dated
};

class ParallelRun {
 public:
  ParallelRun(std::vector<EngineJob> jobs, QString webSite, double pagesToSearch, int jobsAtOnce);
  ~ParallelRun();
  ParallelRun(const ParallelRun&) = delete;
  ParallelRun& operator=(const ParallelRun&) = delete;

  // Runs until every engine has finished or Stop() was called, letting
  // events run; `onEngineDone` is called after each engine finishes.
  void Run(const std::function<void()>& onEngineDone = {});

  // Ends the run at once: the pages in flight end as stopped, no page starts.
  void Stop() { stopRequested_ = true; }
  bool Stopped() const { return stopRequested_; }

  const std::vector<EngineJob>& jobs() const { return jobs_; }
  const std::vector<EngineResult>& results() const { return results_; }
  int EnginesFinished() const;
  int EnginesFound() const;
  // Whether the run asked for pages and not one of them could be read.
  bool NoPageRead() const;

 private:
  struct Loading;

  void StartWaitingEngines();
  // Ends every page in flight that completed, ran out of time or is stopped;
  // whether one did.
  bool EndPagesThatEnded();
  void StartPage(Loading& loading);
  // Records the page in flight and starts the engine's next page unless it
  // was its last or the run is stopping; false when the engine is done.
  bool EndPage(Loading& loading, RankscoutMod::PageWaitEnd end);
  void Finish(std::size_t job);

  std::vector<EngineJob> jobs_;
  std::vector<EngineResult> results_;
  std::vector<RankscoutMod::EncodedWords> words_;  // per job
  QString webSite_;
  double pagesToSearch_;
  int jobsAtOnce_;
  std::size_t firstWaiting_ = 0;  // jobs before it have all started
  std::vector<std::unique_ptr<Loading>> loading_;
  std::set<std::string_view> busyHosts_;
  std::function<void()> onEngineDone_;
  bool stopRequested_ = false;
};

}  // namespace cli
