#pragma once

#include "platform/process/event_wait.h"
#include "platform/web/html_document.h"

#include <QDeadlineTimer>

#include <memory>

namespace testsupport {

// Runs events until `document` completes or `ms` pass; whether it completed.
inline bool WaitUntilComplete(const platform::HtmlDocument& document, int ms) {
  const QDeadlineTimer deadline(ms);
  while (document.readyState() != QLatin1String("complete") && !deadline.hasExpired())
    platform::WaitForNextEvent(deadline);
  return document.readyState() == QLatin1String("complete");
}

// A document loading `url`, as the programs open one.
inline std::shared_ptr<platform::HtmlDocument> OpenDocument(
    const QString& url, platform::PageAccess access = platform::PageAccess::Shared) {
  platform::HtmlDocument blank;
  return blank.createDocumentFromUrl(url, QString(), access);
}

}  // namespace testsupport
