/*
 * Puts leftovers of earlier browsing into the process's shared web stores, as if a program had
 * fetched them before: an HTML page in the URL disk cache and cookies in the cookie store.
 */
#include "tests/support/fake_web_leftovers.h"

#include "platform/web/cookie_store.h"
#include "platform/web/network_access.h"
#include "platform/web/page_disk_cache.h"

#include <QDateTime>
#include <QIODevice>
#include <QNetworkCookie>
#include <QUrl>

namespace testsupport {

void CachePage(const QString& url, const QByteArray& body) {
  QNetworkCacheMetaData meta;
  meta.setUrl(QUrl(url));
  meta.setSaveToDisk(true);
  meta.setLastModified(QDateTime::currentDateTimeUtc());
  meta.setRawHeaders({{"Content-Type", "text/html"}});
  QIODevice* device = platform::UrlDiskCache().prepare(meta);
  // When prepare gives no device, the page is not cached and the body is dropped.
  if (!device) return;
  device->write(body);
  platform::UrlDiskCache().insert(device);
}

void StoreCookie(const QString& url, const QByteArray& setCookie) {
  platform::CookieStore().setCookiesFromUrl(QNetworkCookie::parseCookies(setCookie), QUrl(url));
}

}  // namespace testsupport
