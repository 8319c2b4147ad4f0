#include "platform/ui/site_host.h"

#include <QUrl>

namespace platform {

QString HostOfAddress(const QString& webSite) {
  // A scheme ("https://"), a path and a trailing slash all come with a slash.
  if (!webSite.contains(QLatin1Char('/'))) return {};
  const QUrl address = QUrl::fromUserInput(webSite.trimmed());
  return address.isLocalFile() ? QString() : address.host();
}

}  // namespace platform
