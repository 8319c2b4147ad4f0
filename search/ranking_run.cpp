/*
 * Drives a run of search-engine page loads on the current event loop. Run keeps starting waiting
 * engines, starting pages whose delay has passed and ending pages that completed, timed out or
 * were stopped, and otherwise sleeps until the nearest page limit or delayed start. Each started
 * engine owns one Loading entry that walks its page counter by the engine's step. EndPage records
 * the page's outcome and then asks the next page, holds it for the host delay or a Retry-After
 * wait, or reports the engine done. busyHosts_ keeps one engine per host in flight, and
 * hostRestsUntil_ holds a host back after one of its engines ends.
 */
#include "search/ranking_run.h"

#include "platform/process/event_wait.h"
#include "search/block_signs.h"
#include "search/page_retrieval.h"
#include "platform/web/network_access.h"

#include <QDeadlineTimer>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <optional>

namespace RankscoutMod {

using namespace std::chrono_literals;

// An engine with a page in flight.
struct RankingRun::Loading {
  // Index into request_.engines, results_ and words_.
  std::size_t engine;
  // The loop value handed to PageAddress: 1 for the first page, then growing by the engine's step.
  double pageCounter = 1;
  // The page's ordinal from 1, as reported in PageStart.
  long long page = 1;
  std::shared_ptr<platform::HtmlDocument> document;  // none while the page waits for its host's delay
  // Restarted by StartPage; EndPagesThatEnded compares its elapsed time with pageLimit.
  QElapsedTimer started;
  QDeadlineTimer startAt;  // when a delayed page may be asked
};

namespace {

// Turns the loop counter into the number form an address piece expects, using integer division.
// Example with step 10 and counter 21: offset 20, Index 2, Number 3, NumberTimesStep 30,
// OffsetPlusStep 30, OddNumber 5.
long long PageFormValue(Page page, long long counter, long long step) {
  const long long offset = counter - 1;
  switch (page) {
    case Page::Counter: return counter;
    case Page::Offset: return offset;
    case Page::Index: return offset / step;
    case Page::Number: return 1 + offset / step;
    case Page::Step: return step;
    case Page::HalfOffset: return offset / 2;
    case Page::NumberTimesStep: return (1 + offset / step) * step;
    case Page::OffsetPlusStep: return offset + step;
    case Page::OddNumber: return 1 + 2 * offset / step;
    case Page::TwiceStep: return 2 * step;
  }
  // Reached only for a value outside the named cases, which then gets the plain counter.
  return counter;
}

// Whether the page loop goes on after `counter`: it steps by the engine's step
// while the value stays within the end value worked out before the loop.
bool HasPageAfter(const EngineDefinition& engine, double counter, double pagesToSearch) {
  // A single-page engine asks exactly one page.
  if (engine.lastPage == LastPage::SinglePage) return false;
  // Example: step 10, StepTimesPagesPlusOne, 2 pages gives an end of 21. Counter 11 goes on (21 <=
  // 21), and counter 21 stops (31 > 21), so the counters are 1, 11 and 21.
  return counter + engine.step <= LastPageValue(engine, pagesToSearch);
}

bool PageComplete(const platform::HtmlDocument& document) {
  // Any other state, such as "loading" or "interactive", keeps the page waiting.
  return document.readyState() == QLatin1String("complete");
}

}  // namespace

double CountablePages(double pagesToSearch) { return std::min(pagesToSearch, kMostPagesToSearch); }

long long PagePasses(const EngineDefinition& engine, double pagesToSearch) {
  if (engine.lastPage == LastPage::SinglePage) return 1;
  const double lastPage = LastPageValue(engine, pagesToSearch);
  // A non-positive step gives no pages. So does an end value below 1, and a NaN end value too,
  // because the comparison is then false.
  if (engine.step <= 0 || !(lastPage >= 1)) return 0;
  // Counts the counters 1, 1+step, … up to the end value. Example: step 10, end 26 (2.5 pages,
  // PlusOne) gives floor(25/10)+1 = 3.
  return static_cast<long long>(std::floor((lastPage - 1) / engine.step)) + 1;
}

double LastPageValue(const EngineDefinition& engine, double pagesToSearch) {
  switch (engine.lastPage) {
    // Example: step 10 and 2 pages give an end of 30, so the counters are 1, 11 and 21, three
    // pages.
    case LastPage::StepTimesPagesPlusStep: return engine.step * pagesToSearch + engine.step;
    case LastPage::StepTimesPagesPlusOne: return engine.step * pagesToSearch + 1;
    case LastPage::SinglePage: return 1;
  }
  return 0;
}

QString PageAddress(const EngineDefinition& engine, const EncodedWords& words, double pageCounter) {
  // The page forms work on whole numbers, so the double counter is rounded here.
  const long long counter = std::llround(pageCounter);
  const std::vector<AddressPiece>& pieces =
      counter == 1 && !engine.firstPageAddress.empty() ? engine.firstPageAddress : engine.address;
  QString url = QString::fromUtf8(engine.scheme.data(), static_cast<qsizetype>(engine.scheme.size())) +
                QString::fromUtf8(engine.host.data(), static_cast<qsizetype>(engine.host.size()));
  for (const AddressPiece& piece : pieces) {
    switch (piece.kind) {
      case AddressPiece::Kind::Text:
        url += QString::fromUtf8(piece.text.data(), static_cast<qsizetype>(piece.text.size()));
        break;
      // `piece.words` picks which encoded form of the search words goes here.
      case AddressPiece::Kind::Words: url += words[piece.words]; break;
      case AddressPiece::Kind::Page:
        url += QString::number(PageFormValue(piece.page, counter, engine.step));
        break;
    }
  }
  return url;
}

RunOptions DesktopRunOptions(const platform::Timings& timings) {
  // hostDelay and honourRetryAfter keep their RunOptions defaults.
  return {.enginesAtOnce = 1, .pageLimit = timings.pageLimit, .access = platform::PageAccess::Shared};
}

RankingRun::RankingRun(RunRequest request, RunOptions options)
    : request_(std::move(request)), options_(std::move(options)), results_(request_.engines.size()) {
  // At least one engine at a time, so StartWaitingEngines can always start something.
  options_.enginesAtOnce = std::max(1, options_.enginesAtOnce);
  for (std::size_t i = 0; i < request_.engines.size(); ++i) {
    words_.push_back(EncodeWords(request_.engines[i].words));
    // An engine's page count and the run's total are fixed before the run, from the capped pages
    // value. An engine with 0 pages finishes as soon as it starts.
    results_[i].asked = PagePasses(*request_.engines[i].definition, CountablePages(PagesToSearchOf(i)));
    pagesTotal_ += results_[i].asked;
  }
}

RankingRun::~RankingRun() = default;

const QString& RankingRun::WebSiteOf(std::size_t engine) const {
  // The engine's own site when it has one, else the request's.
  return request_.engines[engine].webSite ? *request_.engines[engine].webSite : request_.webSite;
}

double RankingRun::PagesToSearchOf(std::size_t engine) const {
  return request_.engines[engine].pagesToSearch.value_or(request_.pagesToSearch);
}

void RankingRun::Tell(auto&& call) {
  // Once cancelled, or without a listener, nothing is told.
  if (listener_ && !cancelled_) call(*listener_);
}

void RankingRun::Run(RunListener* listener) {
  listener_ = listener;
  clock_.start();
  // The shared access's pages are purged as each ends (EndPage).
  std::optional<platform::PurgedPages> purged;
  if (options_.access == platform::PageAccess::Shared) purged.emplace();
  for (;;) {
    // After Stop no new engine starts; entries in flight still end below.
    if (!stopRequested_) StartWaitingEngines();
    // Engines not yet started wait only for a resting host.
    if (loading_.empty() && (stopRequested_ || firstWaiting_ >= request_.engines.size())) break;
    // Restarting the loop lets freed slots be filled before any wait.
    if (StartDelayedPages()) continue;
    // A page that ended at once (a load that failed outright) is not waited for.
    if (EndPagesThatEnded()) continue;
    // Wake just after the earliest page limit or delayed start when nothing else happens.
    qint64 wakeNs = NextDelayedStartNs();
    for (const auto& loading : loading_)
      if (loading->document)
        wakeNs = std::min(wakeNs, std::chrono::nanoseconds(options_.pageLimit + 1ms).count() - loading->started.nsecsElapsed());
    platform::WaitForNextEvent(
        QDeadlineTimer(std::chrono::nanoseconds(std::max<qint64>(wakeNs, 0)), Qt::PreciseTimer));
  }
  // Cancel sets both flags, so Cancelled is checked first.
  const RunEnd end = cancelled_ ? RunEnd::Cancelled : stopRequested_ ? RunEnd::Stopped : RunEnd::Finished;
  // Called directly rather than through Tell, so a cancelled run's listener still hears Cancelled.
  if (listener_) listener_->RunEnded(end);
  listener_ = nullptr;
}

bool RankingRun::EndPagesThatEnded() {
  bool ended = false;
  for (auto it = loading_.begin(); it != loading_.end();) {
    Loading& loading = **it;
    // An entry waiting for a delayed start has no document and is left to StartDelayedPages.
    if (!loading.document) {
      ++it;
      continue;
    }
    std::optional<PageWaitEnd> end;
    // Completion is tested first, so a page that completed counts as complete even when the run is
    // stopping or late.
    if (PageComplete(*loading.document)) end = PageWaitEnd::Complete;
    else if (std::chrono::nanoseconds(loading.started.nsecsElapsed()) > options_.pageLimit) end = PageWaitEnd::TimedOut;
    else if (stopRequested_) end = PageWaitEnd::Stopped;
    if (!end) {
      ++it;
      continue;
    }
    ended = true;
    // True means the entry stays, with its next page or a retry started or scheduled.
    if (EndPage(loading, *end)) {
      ++it;
      continue;
    }
    const std::size_t engine = loading.engine;
    const std::string_view host = request_.engines[engine].definition->host;
    busyHosts_.erase(host);
    // The rest timer is set only with a positive hostDelay; the host's next engine then waits
    // through HostResting.
    if (options_.hostDelay.count() > 0) hostRestsUntil_[host] = QDeadlineTimer(options_.hostDelay, Qt::PreciseTimer);
    it = loading_.erase(it);
    Finish(engine);
  }
  return ended;
}

bool RankingRun::StartDelayedPages() {
  bool changed = false;
  for (auto it = loading_.begin(); it != loading_.end();) {
    Loading& loading = **it;
    // Skips pages in flight, and delayed pages not yet due unless the run is stopping.
    if (loading.document || (!stopRequested_ && !loading.startAt.hasExpired())) {
      ++it;
      continue;
    }
    changed = true;
    if (!stopRequested_) {
      StartPage(loading);
      ++it;
      continue;
    }
    // Stopped while it rested: the page was never asked.
    const std::size_t engine = loading.engine;
    // The host is freed with no rest timer, since no page was asked.
    busyHosts_.erase(request_.engines[engine].definition->host);
    it = loading_.erase(it);
    Finish(engine);
  }
  return changed;
}

bool RankingRun::HostResting(std::string_view host) const {
  const auto rest = hostRestsUntil_.find(host);
  // A host with no entry, or whose timer has expired, is not resting.
  return rest != hostRestsUntil_.end() && !rest->second.hasExpired();
}

qint64 RankingRun::NextDelayedStartNs() const {
  qint64 next = std::numeric_limits<qint64>::max();
  for (const auto& loading : loading_)
    if (!loading->document) next = std::min(next, loading->startAt.remainingTimeNSecs());
  // Host rests matter only while engines still wait to start and the run goes on.
  if (!stopRequested_ && firstWaiting_ < request_.engines.size())
    for (const auto& [host, rest] : hostRestsUntil_)
      if (!rest.hasExpired()) next = std::min(next, rest.remainingTimeNSecs());
  return next;
}

void RankingRun::StartWaitingEngines() {
  // In request order, skipping an engine whose host is busy until it is free;
  // with one engine at a time this is exactly the request's order.
  for (std::size_t engine = firstWaiting_; engine < request_.engines.size(); ++engine) {
    // Stops at the engine limit; the next call resumes from firstWaiting_.
    if (stopRequested_ || static_cast<int>(loading_.size()) >= options_.enginesAtOnce) break;
    EngineResult& result = results_[engine];
    const std::string_view host = request_.engines[engine].definition->host;
    // A busy or resting host's engine is skipped, and a later engine of another host may start
    // before it.
    if (result.started || busyHosts_.contains(host) || HostResting(host)) continue;
    result.started = true;
    ++enginesStarted_;
    Tell([&](RunListener& l) { l.EngineStarting(engine); });
    // With no pages to ask, the engine finishes at once without claiming its host; 0 outcomes >= 0
    // asked marks it finished.
    if (result.asked == 0) {
      Finish(engine);
      continue;
    }
    busyHosts_.insert(host);
    auto loading = std::make_unique<Loading>();
    loading->engine = engine;
    StartPage(*loading);
    loading_.push_back(std::move(loading));
  }
  while (firstWaiting_ < request_.engines.size() && results_[firstWaiting_].started) ++firstWaiting_;
}

void RankingRun::StartPage(Loading& loading) {
  const QString url =
      PageAddress(*request_.engines[loading.engine].definition, words_[loading.engine], loading.pageCounter);
  Tell([&](RunListener& l) {
    // pagesDone_ counts the pages that ended before this one.
    l.PageStarting({loading.engine, loading.page, url, enginesStarted_, pagesDone_, pagesTotal_});
  });
  platform::HtmlDocument blank;
  loading.document = blank.createDocumentFromUrl(url, QString(), options_.access);
  // The page limit counts from here, after the load was asked.
  loading.started.start();
}

bool RankingRun::EndPage(Loading& loading, PageWaitEnd end) {
  const EngineDefinition& engine = *request_.engines[loading.engine].definition;
  EngineResult& result = results_[loading.engine];
  const platform::LoadStatus status = loading.document->loadStatus();
  const QString page = PageNumber(loading.pageCounter, engine.step);
  const QString text = loading.document->documentElement().innerText();
  // The retry decision comes first. A retried page records no outcome, adds nothing to pagesDone_
  // and sends no PageEnded.
  const std::optional<std::chrono::seconds> askAgainIn = RetryWait(status, engine.host);
  if (!askAgainIn) {
    // A page that asks for a captcha, a consent or JavaScript holds no results.
    const QString blocked = IsScannedAnswer(status) ? BlockReason(text, loading.document->markup()) : QString();
    // The text as far as it came; an error page that echoes the site is no ranking.
    if (IsScannedAnswer(status) && blocked.isEmpty() && !page.isEmpty() &&
        HoldsWebSite(text, WebSiteOf(loading.engine)))
      result.pagesFound << page;
    const QString reason = NotReadReason(status, end, options_.pageLimit);
    // A not-read reason, when there is one, wins over the block reason.
    result.outcomes.push_back({page, reason.isEmpty() ? blocked : reason});
    ++pagesDone_;
    Tell([&](RunListener& l) { l.PageEnded(loading.engine, text); });
  }
  // Nothing of a page outlives it in the user's cache or cookies.
  if (options_.access == platform::PageAccess::Shared) platform::EmptyCacheAndCookies();
  // Without a document the entry counts as delayed until its startAt.
  loading.document.reset();
  if (askAgainIn) {
    // The same page again once the host's wait is over.
    retriedHosts_.insert(engine.host);
    loading.startAt = QDeadlineTimer(*askAgainIn, Qt::PreciseTimer);
    return true;
  }
  if (end == PageWaitEnd::Stopped || stopRequested_ ||
      !HasPageAfter(engine, loading.pageCounter, CountablePages(PagesToSearchOf(loading.engine))))
    return false;
  loading.pageCounter += engine.step;
  ++loading.page;
  // The host stays in busyHosts_ while its next page waits for the delay.
  if (options_.hostDelay.count() > 0) {
    loading.startAt = QDeadlineTimer(options_.hostDelay, Qt::PreciseTimer);
    return true;
  }
  StartPage(loading);
  return true;
}

std::optional<std::chrono::seconds> RankingRun::RetryWait(const platform::LoadStatus& status,
                                                          std::string_view host) const {
  // A retry needs the option on, an HTTP status equal to kRateLimitedStatus, and a host not
  // retried before.
  if (!options_.honourRetryAfter || status.httpStatus != kRateLimitedStatus || retriedHosts_.contains(host))
    return std::nullopt;
  const std::optional<std::chrono::seconds> wait = RetryAfterWait(status.retryAfter, QDateTime::currentDateTimeUtc());
  // A Retry-After that cannot be read, or that asks more than kLongestRetryAfter, is not waited
  // for.
  if (!wait || *wait > kLongestRetryAfter) return std::nullopt;
  return wait;
}

void RankingRun::Finish(std::size_t engine) {
  EngineResult& result = results_[engine];
  // A stopped engine has fewer outcomes than pages asked, so it is not finished.
  result.finished = static_cast<long long>(result.outcomes.size()) >= result.asked;
  // Set even for a stopped engine; Tally counts only engines with a valid end time.
  result.ended = QDateTime::currentDateTime();
  Tell([&](RunListener& l) { l.EngineFinished(engine); });
}

int RankingRun::EnginesFinished() const {
  return static_cast<int>(std::count_if(results_.begin(), results_.end(), [](const EngineResult& r) { return r.finished; }));
}

int RankingRun::EnginesFound() const {
  return static_cast<int>(
      std::count_if(results_.begin(), results_.end(), [](const EngineResult& r) { return !r.pagesFound.isEmpty(); }));
}

bool RankingRun::NoPageRead() const {
  bool asked = false;
  for (const EngineResult& result : results_) {
    for (const PageOutcome& outcome : result.outcomes)
      if (outcome.Read()) return false;
    // With no outcome at all the result is false: the run asked for nothing.
    asked = asked || !result.outcomes.empty();
  }
  return asked;
}

RunTally RankingRun::Tally() const {
  RunTally tally;
  for (const EngineResult& result : results_)
    if (result.ended.isValid()) tally.Add(!result.pagesFound.isEmpty(), AllPagesRead(result.outcomes, result.asked));
  return tally;
}

}  // namespace RankscoutMod
