#include "search/page_retrieval.h"

#include "platform/process/ansi_text.h"
#include "platform/process/event_wait.h"
#include "platform/web/html_document.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLocale>

#include <array>
#include <chrono>
#include <memory>
#include <cmath>

namespace RankscoutMod {
namespace {

using namespace std::chrono_literals;

// Each UTF-16 unit's upper case where it is a single unit, else 0: the few
// letters that grow (ß to SS) and surrogates need the full conversion.
const std::array<char16_t, 0x10000>& UpperTable() {
  static const auto table = [] {
    auto t = std::make_unique<std::array<char16_t, 0x10000>>();
    for (char32_t c = 0; c < 0x10000; ++c) {
      const QChar ch{char16_t(c)};
      if (ch.isSurrogate()) {
        (*t)[c] = 0;
        continue;
      }
      const QString upper = QString(ch).toUpper();
      (*t)[c] = upper.size() == 1 ? upper[0].unicode() : 0;
    }
    return t;
  }();
  return *table;
}

// The same as QString::toUpper, by table for all but the rare letters above.
QString UpperCased(const QString& text) {
  const auto& table = UpperTable();
  QString upper(text.size(), Qt::Uninitialized);
  char16_t* out = reinterpret_cast<char16_t*>(upper.data());
  for (const QChar c : text) {
    const char16_t u = table[c.unicode()];
    if (u == 0 && c.unicode() != 0) return text.toUpper();
    *out++ = u;
  }
  return upper;
}

}  // namespace

PageWaitEnd WaitForPageDocument(const platform::HtmlDocument& document, const QElapsedTimer& started,
                                std::chrono::milliseconds limit, const std::function<bool()>& goOn) {
  const auto limitNs = std::chrono::nanoseconds(limit);
  // Wakes just after the limit when nothing else happens.
  const QDeadlineTimer wake(limitNs + 1ms - std::chrono::nanoseconds(started.nsecsElapsed()),
                            Qt::PreciseTimer);
  while (document.readyState() != QLatin1String("complete")) {
    platform::WaitForNextEvent(wake);
    if (std::chrono::nanoseconds(started.nsecsElapsed()) > limitNs) return PageWaitEnd::TimedOut;
    if (goOn && !goOn()) return PageWaitEnd::Stopped;
  }
  return PageWaitEnd::Complete;
}

bool SavePageText(const QString& fileName, const QString& text) {
  QFile file(fileName);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  const QByteArray bytes = platform::ToAnsi(text);
  return file.write(bytes) == bytes.size();
}

bool HoldsWebSite(const QString& pageText, const QString& webSite) {
  return !pageText.isEmpty() && UpperCased(pageText).contains(UpperCased(webSite));
}

QString PageNumber(double pageCounter, std::int16_t pageStep) {
  const double page = 1 + (pageCounter - 1) / pageStep;
  if (!std::isfinite(page)) return {};  // a step of 0 gives no number
  if (page == std::trunc(page) && std::abs(page) < 1e15) return QString::number(qint64(page));
  return QString::number(page, 'g', QLocale::FloatingPointShortest);
}

}  // namespace RankscoutMod
