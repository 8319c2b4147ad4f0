/*
 * Registers itself as the desktop's handler for http and https while it lives, so an address
 * opened through QDesktopServices reaches the Open slot, which keeps every address in order.
 */
#include "tests/support/opened_urls.h"

#include <QDesktopServices>

namespace testsupport {
namespace {

const QString kSchemes[] = {QStringLiteral("http"), QStringLiteral("https")};

}  // namespace

OpenedUrls::OpenedUrls() {
  for (const QString& scheme : kSchemes) QDesktopServices::setUrlHandler(scheme, this, "Open");
}

OpenedUrls::~OpenedUrls() {
  for (const QString& scheme : kSchemes) QDesktopServices::unsetUrlHandler(scheme);
}

void OpenedUrls::Open(const QUrl& url) { urls_.push_back(url); }

}  // namespace testsupport
