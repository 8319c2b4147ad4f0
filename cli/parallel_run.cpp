/*
 * Runs many engine searches at once on one event loop. Up to jobsAtOnce_ engines each have one
 * page in flight, held in a Loading, and never two engines share a host. Run alternates three
 * steps: starting waiting engines, ending pages that completed, timed out or were stopped, and
 * sleeping until the next event or the earliest page deadline. EndPage records each page's outcome
 * in results_ and either starts that engine's next page in the same Loading or reports the engine
 * done. Finish then dates the result and calls the caller's callback.
 */
#include "cli/parallel_run.h"

#include "platform/process/event_wait.h"
#include "platform/web/html_document.h"
#include "search/page_retrieval.h"
#include "search/search_run.h"

#include <QDeadlineTimer>

#include <algorithm>
#include <chrono>
#include <limits>
#include <optional>

namespace cli {

using RankscoutMod::EngineDefinition;
using RankscoutMod::LastPage;
using RankscoutMod::PageWaitEnd;
using namespace std::chrono_literals;

// An engine with a page in flight.
struct ParallelRun::Loading {
  std::size_t job;
  // The loop counter of the page in flight, advanced by the engine's step after each page.
  double pageCounter = 1;
  std::shared_ptr<platform::HtmlDocument> document;
  QElapsedTimer started;
};

namespace {

// The loop's values after `counter`, as the desktop run's page loop steps.
bool HasPageAfter(const EngineDefinition& engine, double counter, double pagesToSearch) {
  // Otherwise the next counter must not pass LastPageValue. If step is 10 and LastPageValue gives
  // 21, counter 11 has a page after it (21 ≤ 21), but counter 21 does not (31 > 21).
  if (engine.lastPage == LastPage::SinglePage) return false;
  return counter + engine.step <= RankscoutMod::LastPageValue(engine, pagesToSearch);
}

bool PageComplete(const platform::HtmlDocument& document) {
  return document.readyState() == QLatin1String("complete");
}

}  // namespace

ParallelRun::ParallelRun(std::vector<EngineJob> jobs, QString webSite, double pagesToSearch, int jobsAtOnce)
    : jobs_(std::move(jobs)),
      results_(jobs_.size()),
      webSite_(std::move(webSite)),
      pagesToSearch_(pagesToSearch),
      jobsAtOnce_(std::max(1, jobsAtOnce)) {
  for (std::size_t i = 0; i < jobs_.size(); ++i) {
    words_.push_back(RankscoutMod::EncodeWords(jobs_[i].words));
    // The page count each engine's loop asks for. Finish compares it with the outcomes recorded to
    // decide whether the engine finished.
    results_[i].asked = RankscoutMod::PagePasses(*jobs_[i].definition, pagesToSearch_);
  }
}

ParallelRun::~ParallelRun() = default;

void ParallelRun::Run(const std::function<void()>& onEngineDone) {
  onEngineDone_ = onEngineDone;
  for (;;) {
    // Once stopped, no new engine starts. The loop still runs so that the pages in flight end as
    // stopped.
    if (!stopRequested_) StartWaitingEngines();
    if (loading_.empty()) return;
    // A page that ended at once (a load that failed outright) is not waited for.
    if (EndPagesThatEnded()) continue;
    // Wake just after the earliest page limit when nothing else happens.
    qint64 wakeNs = std::numeric_limits<qint64>::max();
    for (const auto& loading : loading_)
      wakeNs = std::min(wakeNs, std::chrono::nanoseconds(RankscoutMod::kPageLimit + 1ms).count() -
                                    loading->started.nsecsElapsed());
    platform::WaitForNextEvent(QDeadlineTimer(std::chrono::nanoseconds(std::max<qint64>(wakeNs, 0)),
                                              Qt::PreciseTimer));
  }
}

bool ParallelRun::EndPagesThatEnded() {
  // Read once, so a stop requested from a callback during this pass ends pages in the next pass.
  // EndPage still sees the stop at once and starts no further page.
  const bool stopping = stopRequested_;
  bool ended = false;
  for (auto it = loading_.begin(); it != loading_.end();) {
    Loading& loading = **it;
    std::optional<PageWaitEnd> end;
    // Checks run in this order: a completed page counts as complete even past its limit or while
    // stopping, and a timeout wins over a stop.
    if (PageComplete(*loading.document)) end = PageWaitEnd::Complete;
    else if (std::chrono::nanoseconds(loading.started.nsecsElapsed()) > RankscoutMod::kPageLimit)
      end = PageWaitEnd::TimedOut;
    else if (stopping) end = PageWaitEnd::Stopped;
    if (!end) {
      ++it;
      continue;
    }
    ended = true;
    // True means the engine's next page is already loading in this same Loading, so the entry
    // stays in the list.
    if (EndPage(loading, *end)) {
      ++it;
      continue;
    }
    const std::size_t job = loading.job;
    // The host is freed and the entry removed before Finish, so the callback sees the engine no
    // longer in flight and a waiting engine of that host can start in the next pass.
    busyHosts_.erase(jobs_[job].definition->host);
    it = loading_.erase(it);
    Finish(job);
  }
  return ended;
}

void ParallelRun::StartWaitingEngines() {
  // In job order, skipping an engine whose host is busy until it is free;
  // with one job at a time this is the desktop run's order.
  for (std::size_t job = firstWaiting_; job < jobs_.size(); ++job) {
    // With two at once and jobs A and B on one host and C on another, A and C start. B waits until
    // A finishes and frees the host.
    if (static_cast<int>(loading_.size()) >= jobsAtOnce_) break;
    EngineResult& result = results_[job];
    if (result.started || busyHosts_.contains(jobs_[job].definition->host)) continue;
    result.started = true;
    // An engine whose loop asks for no page finishes at once without loading anything, and as
    // finished, since 0 outcomes meet 0 asked.
    if (result.asked == 0) {
      Finish(job);
      continue;
    }
    busyHosts_.insert(jobs_[job].definition->host);
    auto loading = std::make_unique<Loading>();
    loading->job = job;
    StartPage(*loading);
    loading_.push_back(std::move(loading));
  }
  while (firstWaiting_ < jobs_.size() && results_[firstWaiting_].started) ++firstWaiting_;
}

void ParallelRun::StartPage(Loading& loading) {
  const EngineDefinition& engine = *jobs_[loading.job].definition;
  const QString url =
      RankscoutMod::PageAddress(engine, words_[loading.job], loading.pageCounter, engine.step);
  platform::HtmlDocument blank;
  // Each page is a new document with fresh access. The timer restarts here, so the page limit
  // counts per page, not per engine.
  loading.document = blank.createDocumentFromUrl(url, QString(), platform::PageAccess::Fresh);
  loading.started.start();
}

bool ParallelRun::EndPage(Loading& loading, PageWaitEnd end) {
  const EngineDefinition& engine = *jobs_[loading.job].definition;
  EngineResult& result = results_[loading.job];
  const platform::LoadStatus status = loading.document->loadStatus();
  const QString page = RankscoutMod::PageNumber(loading.pageCounter, engine.step);
  // As the desktop run reads a page: its text as far as it came, an error page never.
  if (RankscoutMod::IsScannedAnswer(status) && !page.isEmpty() &&
      RankscoutMod::HoldsWebSite(loading.document->documentElement().innerText(), webSite_))
    result.pagesFound << page;
  result.outcomes.push_back({page, RankscoutMod::NotReadReason(status, end)});
  // The finished page's document is released before the next page is started.
  loading.document.reset();
  // Checking stopRequested_ as well means a page that completes after Stop() is recorded but
  // starts no further page.
  if (end == PageWaitEnd::Stopped || stopRequested_ ||
      !HasPageAfter(engine, loading.pageCounter, pagesToSearch_))
    return false;
  loading.pageCounter += engine.step;
  StartPage(loading);
  return true;
}

void ParallelRun::Finish(std::size_t job) {
  EngineResult& result = results_[job];
  // An engine stopped before all its pages has fewer outcomes than asked, so it stays unfinished
  // even though it ended.
  result.finished = static_cast<long long>(result.outcomes.size()) >= result.asked;
  result.ended = QDateTime::currentDateTime();
  if (onEngineDone_) onEngineDone_();
}

int ParallelRun::EnginesFinished() const {
  return static_cast<int>(std::count_if(results_.begin(), results_.end(), [](const EngineResult& r) { return r.finished; }));
}

int ParallelRun::EnginesFound() const {
  return static_cast<int>(std::count_if(results_.begin(), results_.end(),
                                        [](const EngineResult& r) { return !r.pagesFound.isEmpty(); }));
}

bool ParallelRun::NoPageRead() const {
  // Returns false as soon as any page was read. It returns true only if at least one outcome
  // exists and none was read, so a run that recorded no pages gives false.
  bool asked = false;
  for (const EngineResult& result : results_) {
    for (const RankscoutMod::PageOutcome& outcome : result.outcomes)
      if (outcome.Read()) return false;
    asked = asked || !result.outcomes.empty();
  }
  return asked;
}

}  // namespace cli
