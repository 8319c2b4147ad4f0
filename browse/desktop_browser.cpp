/*
 * Opens an address through a handler that can be swapped out, falling back to the desktop's
 * browser.
 */
#include "browse/desktop_browser.h"

#include <QDesktopServices>

namespace browse {
namespace {

DesktopBrowserHandler& Handler() {
  static DesktopBrowserHandler handler;
  return handler;
}

}  // namespace

bool OpenInDesktopBrowser(const QUrl& url) {
  // An empty std::function tests false, so the desktop's opener is used.
  if (Handler()) return Handler()(url);
  return QDesktopServices::openUrl(url);
}

void SetDesktopBrowserHandler(DesktopBrowserHandler handler) { Handler() = std::move(handler); }

}  // namespace browse
