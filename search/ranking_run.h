#pragma once

// One ranking run: the engines it asks, in order, each engine's pages one
// after another, up to a number of engines at once on the one event loop and
// never two engines of one host at once. Every page ends with a recorded
// outcome; the run says what it does through a listener of its own.

#include "platform/process/timings.h"
#include "platform/web/html_document.h"
#include "search/engine_definition.h"
#include "search/page_outcome.h"
#include "search/run_report.h"
#include "search/search_words.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

namespace RankscoutMod {

// One engine asked for one set of search words.
struct EngineAsk {
  QString caption;
  const EngineDefinition* definition = nullptr;
  QString words;
  int box = -1;  // the engine box it was ticked in; -1 when it was named otherwise
  // Set when this ask looks for another site, or reads another number of
  // pages, than the request's (one run of many checks).
  std::optional<QString> webSite = std::nullopt;
  std::optional<double> pagesToSearch = std::nullopt;
};

// The most pages a value may ask for: past it the page counters of every
// engine would no longer be exact and a run's page total could overflow.
inline constexpr double kMostPagesToSearch = 1e12;

// `pagesToSearch` as far as it can be counted.
double CountablePages(double pagesToSearch);

// What the user asked for: the engines in the order they are asked.
struct RunRequest {
  QString webSite;
  double pagesToSearch = 0;  // may be 0, negative or fractional, as the pages box reads it
  std::vector<EngineAsk> engines;
};

// How the run reaches the pages; set by member name.
struct RunOptions {
  int enginesAtOnce = 1;  // 1: strictly one page after another, in request order
  // A page is used as far as it came once strictly more than this has passed.
  std::chrono::milliseconds pageLimit = platform::Timings{}.pageLimit;
  // The least time between the end of one page of a host and the next request to it.
  std::chrono::milliseconds hostDelay{0};
  platform::PageAccess access = platform::PageAccess::Shared;
  // A 429 answer whose Retry-After asks for at most kLongestRetryAfter is
  // asked again after that wait, once per host, before it counts as not read.
  bool honourRetryAfter = false;
};

inline constexpr std::chrono::seconds kLongestRetryAfter{60};

// What one engine's pages gave.
struct EngineResult {
  bool started = false;
  bool finished = false;   // every page its loop asks for was asked
  QStringList pagesFound;  // page numbers, in loop order
  std::vector<PageOutcome> outcomes;
  long long asked = 0;  // pages its loop asks for
  QDateTime ended;      // when it finished or was stopped

  QString RankingPages() const { return pagesFound.join(QLatin1Char(',')); }
};

enum class RunEnd { Finished, Stopped, Cancelled };

// A page about to be asked for.
struct PageStart {
  std::size_t engine;   // index into the request's engines
  long long page;       // from 1
  QString url;
  int enginesStarted;   // engines started so far, this one included
  long long pagesDone;  // pages ended so far
  long long pagesTotal;
};

class RunListener {
 public:
  virtual ~RunListener() = default;
  virtual void PageStarting(const PageStart&) {}
  virtual void EngineStarting(std::size_t) {}
  // A page of the engine has ended and its outcome is recorded; `text` is
  // its readable text as far as it came.
  virtual void PageEnded(std::size_t /*engine*/, const QString& /*text*/) {}
  // The engine's pages have ended (all, or the run was stopped): its result is final.
  virtual void EngineFinished(std::size_t) {}
  virtual void RunEnded(RunEnd) {}
};

class RankingRun {
 public:
  RankingRun(RunRequest request, RunOptions options);
  ~RankingRun();
  RankingRun(const RankingRun&) = delete;
  RankingRun& operator=(const RankingRun&) = delete;

  // Runs until every engine has finished, or the run was stopped or
  // cancelled, letting events run while it waits.
  void Run(RunListener* listener = nullptr);

  // The pages in flight end as stopped and no page starts; the engines they
  // belong to still finish with what they read.
  void Stop() { stopRequested_ = true; }
  // As Stop, but the listener hears nothing more: no engine finishes, and
  // the end is Cancelled.
  void Cancel() { stopRequested_ = cancelled_ = true; }
  bool Stopped() const { return stopRequested_; }

  const RunRequest& request() const { return request_; }
  // What the engine at `engine` looks for, and the pages value its loop reads.
  const QString& WebSiteOf(std::size_t engine) const;
  double PagesToSearchOf(std::size_t engine) const;
  const std::vector<EngineResult>& results() const { return results_; }
  long long PagesTotal() const { return pagesTotal_; }
  int EnginesFinished() const;
  int EnginesFound() const;
  // Whether the run asked for pages and not one of them could be read.
  bool NoPageRead() const;
  // The engines that have ended, by what their results say.
  RunTally Tally() const;
  qint64 ElapsedMs() const { return clock_.isValid() ? clock_.elapsed() : 0; }

 private:
  struct Loading;

  void StartWaitingEngines();
  // Ends every page in flight that completed, ran out of time or is stopped;
  // whether one did.
  bool EndPagesThatEnded();
  void StartPage(Loading& loading);
  // Starts the pages whose host's delay has passed; ends the engines that
  // waited for one when the run is stopping. Whether one ended.
  bool StartDelayedPages();
  bool HostResting(std::string_view host) const;
  // When the next delayed start is due; the maximum when none is.
  qint64 NextDelayedStartNs() const;
  // Records the page in flight and starts the engine's next page unless it
  // was its last or the run is stopping; false when the engine is done.
  bool EndPage(Loading& loading, PageWaitEnd end);
  void Finish(std::size_t engine);
  // The wait before asking a page with `status` from `host` again; none when it is not asked again.
  std::optional<std::chrono::seconds> RetryWait(const platform::LoadStatus& status, std::string_view host) const;
  void Tell(auto&& call);

  RunRequest request_;
  RunOptions options_;
  std::vector<EngineResult> results_;
  std::vector<EncodedWords> words_;  // per engine
  long long pagesTotal_ = 0;
  long long pagesDone_ = 0;
  int enginesStarted_ = 0;
  std::size_t firstWaiting_ = 0;  // engines before it have all started
  std::vector<std::unique_ptr<Loading>> loading_;
  std::set<std::string_view> busyHosts_;
  std::map<std::string_view, QDeadlineTimer> hostRestsUntil_;
  std::set<std::string_view> retriedHosts_;  // hosts whose Retry-After was honoured
  RunListener* listener_ = nullptr;
  QElapsedTimer clock_;
  bool stopRequested_ = false;
  bool cancelled_ = false;
};

// The desktop program's way to the pages: one after another, in the request's
// order, through the shared access.
RunOptions DesktopRunOptions(const platform::Timings& timings);

// How many pages the loop of `engine` asks for with `pagesToSearch`: for a
// whole value n >= 0, n + 1; none below 0.
long long PagePasses(const EngineDefinition& engine, double pagesToSearch);

// The loop's end value for `engine`, worked out once before its first page.
double LastPageValue(const EngineDefinition& engine, double pagesToSearch);

// The address of `engine`'s page for `words` at loop value `pageCounter`.
QString PageAddress(const EngineDefinition& engine, const EncodedWords& words, double pageCounter);

}  // namespace RankscoutMod
