#pragma once

#include "platform/web/html_document.h"
#include "tests/support/run_events.h"

#include <QDeadlineTimer>

#include <memory>

namespace testsupport {

// Runs events until `document` completes or `ms` pass; whether it completed.
inline bool WaitUntilComplete(const platform::HtmlDocument& document, int ms) {
  return RunEventsUntil([&] { return document.readyState() == QLatin1String("complete"); }, QDeadlineTimer(ms));
}

// A document loading `url`, as the programs open one.
inline std::shared_ptr<platform::HtmlDocument> OpenDocument(
    const QString& url, platform::PageAccess access = platform::PageAccess::Shared) {
  platform::HtmlDocument blank;
  return blank.createDocumentFromUrl(url, QString(), access);
}

}  // namespace testsupport
