#pragma once

// How each page of a run ended, and what the run says about an engine from
// its pages: a failure is never passed off as "not found".

#include <QByteArrayView>
#include <QDateTime>
#include <QString>

#include <chrono>
#include <optional>
#include <vector>

namespace platform {
struct LoadStatus;
}

namespace RankscoutMod {

enum class PageWaitEnd { Complete, TimedOut, Stopped };

struct PageOutcome {
  QString page;    // the page number, as the scan writes it
  QString reason;  // why the page was not read; empty when it was
  bool Read() const { return reason.isEmpty(); }
};

// Why a page whose load ended with `status` after a wait that ended with
// `end` was not read ("host not found", "HTTP 404", "no answer in 5 s" after
// a `limit` of 5 s, ...); empty when it was read: a 2xx answer that arrived whole.
QString NotReadReason(const platform::LoadStatus& status, PageWaitEnd end, std::chrono::milliseconds limit);

inline constexpr int kRateLimitedStatus = 429;

// The wait a Retry-After header asks for, in seconds or as an HTTP date
// after `now`; none when it names neither.
std::optional<std::chrono::seconds> RetryAfterWait(QByteArrayView header, const QDateTime& now);

// Whether the page's text is scanned: not when its final answer's status is
// outside 2xx (an error page that echoes the site is no ranking).
bool IsScannedAnswer(const platform::LoadStatus& status);

// The reason of a page the run stopped at or never asked for.
inline const QString kStoppedReason = QStringLiteral("stopped");

// "11 of 11 pages", "3 of 11 pages — no answer in 5 s", "0 of 1 page — HTTP 404":
// the pages read of the `asked` an engine's loop would ask for.
QString CheckedText(const std::vector<PageOutcome>& outcomes, long long asked);

// One line a page not read, "page 3: no answer in 5 s"; empty when all were read.
QString NotReadPagesText(const std::vector<PageOutcome>& outcomes, long long asked);

// Whether every one of the `asked` pages was read.
bool AllPagesRead(const std::vector<PageOutcome>& outcomes, long long asked);

}  // namespace RankscoutMod
