/*
 * Turns each page's load result into a reason it was not read, and an engine's list of
 * PageOutcome, one per page asked in order, into its summary lines. NotReadReason ranks causes:
 * the redirect bound, rate limiting, another non-2xx status, a load error, then a wait that ended
 * before the answer was whole. CheckedText, NotReadPagesText and AllPagesRead count read pages
 * against the pages the engine's loop would ask, and give missing tail pages the stopped reason.
 */
#include "search/page_outcome.h"

#include "platform/web/html_document.h"
#include "platform/web/http_status.h"

#include <QStringList>

#include <algorithm>

namespace RankscoutMod {
namespace {

QString FailureReason(const platform::LoadStatus& status) {
  using platform::LoadError;
  switch (status.error) {
    case LoadError::None: return {};
    case LoadError::HostNotFound: return QStringLiteral("host not found");
    case LoadError::ConnectionRefused: return QStringLiteral("connection refused");
    case LoadError::ConnectionLost: return QStringLiteral("connection lost");
    case LoadError::TooManyRedirects: return QStringLiteral("too many redirects");
    case LoadError::Tls: return QStringLiteral("TLS error");
    case LoadError::Offline: return QStringLiteral("offline");
    case LoadError::TooLarge:
      // Integer division reports the limit in whole MiB, rounded down.
      return QStringLiteral("error: page larger than %1 MiB")
          .arg(platform::HtmlDocument::kMaxBodyBytes / (1024 * 1024));
    case LoadError::Undecodable: return QStringLiteral("error: page could not be decompressed");
    case LoadError::Other: return QStringLiteral("error: ") + status.errorText;
  }
  // Reached only for a value outside the listed enumerators.
  return QStringLiteral("error: ") + status.errorText;
}

long long ReadCount(const std::vector<PageOutcome>& outcomes) {
  return std::count_if(outcomes.begin(), outcomes.end(), [](const PageOutcome& o) { return o.Read(); });
}

// Pages are numbered by pass, so the k-th page asked for is page k.
long long FirstNotAsked(const std::vector<PageOutcome>& outcomes) {
  // Example: 3 outcomes make page 4 the first not asked.
  return static_cast<long long>(outcomes.size()) + 1;
}

}  // namespace

QString NotReadReason(const platform::LoadStatus& status, PageWaitEnd end, std::chrono::milliseconds limit) {
  // The redirect loop's last answer is a redirect: its bound is the reason.
  if (status.error == platform::LoadError::TooManyRedirects) return FailureReason(status);
  // Tested before the general status check so a 429 gets its own text.
  if (status.httpStatus == kRateLimitedStatus) return QStringLiteral("HTTP 429 \u2014 rate limited");
  if (status.httpStatus != 0 && !platform::IsSuccessStatus(status.httpStatus))
    return QStringLiteral("HTTP %1").arg(status.httpStatus);
  if (status.error != platform::LoadError::None) return FailureReason(status);
  // Checked before `end`, so a whole answer counts as read even when the wait timed out.
  if (status.whole) return {};
  switch (end) {
    case PageWaitEnd::TimedOut:
      // Example: a limit of 2500 ms gives "no answer in 2.5 s".
      return QStringLiteral("no answer in %1 s").arg(QString::number(limit.count() / 1000.0, 'g', 4));
    case PageWaitEnd::Stopped: return kStoppedReason;
    case PageWaitEnd::Complete: break;
  }
  return QStringLiteral("connection lost");
}

std::optional<std::chrono::seconds> RetryAfterWait(QByteArrayView header, const QDateTime& now) {
  const QByteArray value = header.trimmed().toByteArray();
  bool whole = false;
  const qlonglong seconds = value.toLongLong(&whole);
  // "120" gives 120 s; a negative number gives none.
  if (whole) return seconds < 0 ? std::nullopt : std::optional(std::chrono::seconds(seconds));
  // "Sun, 06 Nov 1994 08:49:37 GMT": the toolkit reads the zone as an offset.
  QString date = QString::fromLatin1(value);
  if (date.endsWith(QLatin1String(" GMT"))) date.replace(date.size() - 3, 3, QStringLiteral("+0000"));
  const QDateTime at = QDateTime::fromString(date, Qt::RFC2822Date);
  if (!at.isValid()) return std::nullopt;
  // A date already past gives a wait of 0.
  return std::chrono::seconds(std::max<qint64>(0, now.secsTo(at)));
}

bool IsScannedAnswer(const platform::LoadStatus& status) {
  // A status of 0 is scanned like a 2xx.
  return status.httpStatus == 0 || platform::IsSuccessStatus(status.httpStatus);
}

bool AllPagesRead(const std::vector<PageOutcome>& outcomes, long long asked) {
  return ReadCount(outcomes) >= asked;
}

QString CheckedText(const std::vector<PageOutcome>& outcomes, long long asked) {
  const long long read = ReadCount(outcomes);
  QString text = QStringLiteral("%1 of %2 %3")
                     .arg(read)
                     .arg(asked)
                     .arg(asked == 1 ? QStringLiteral("page") : QStringLiteral("pages"));
  if (read >= asked) return text;
  // A run stopped in this engine says so, whatever an earlier page said.
  const bool stoppedHere =
      static_cast<long long>(outcomes.size()) < asked ||
      std::any_of(outcomes.begin(), outcomes.end(),
                  [](const PageOutcome& o) { return o.reason == kStoppedReason; });
  // Example: outcomes read, "HTTP 503", "no answer in 5 s" with `asked` 3 give "1 of 3 pages —
  // HTTP 503".
  QString reason = kStoppedReason;
  if (!stoppedHere) {
    // Cannot miss: with no stop there are at least `asked` outcomes and fewer than `asked` read,
    // so one is unread.
    const auto first = std::find_if(outcomes.begin(), outcomes.end(),
                                    [](const PageOutcome& o) { return !o.Read(); });
    reason = first->reason;
  }
  return text + QStringLiteral(" \u2014 ") + reason;
}

QString NotReadPagesText(const std::vector<PageOutcome>& outcomes, long long asked) {
  QStringList lines;
  for (const PageOutcome& o : outcomes)
    if (!o.Read()) lines << QStringLiteral("page %1: %2").arg(o.page, o.reason);
  const long long first = FirstNotAsked(outcomes);
  // Example: `asked` 11 and 4 outcomes add "pages 5 to 11: stopped"; with `asked` 5, "page 5:
  // stopped".
  if (first == asked) lines << QStringLiteral("page %1: %2").arg(first).arg(kStoppedReason);
  else if (first < asked)
    lines << QStringLiteral("pages %1 to %2: %3").arg(first).arg(asked).arg(kStoppedReason);
  return lines.join(QLatin1Char('\n'));
}

}  // namespace RankscoutMod
