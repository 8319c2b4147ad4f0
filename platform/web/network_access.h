#pragma once

// The one network access of the process, shared by the HTML document loader
// and the URL download, with one proxy policy (http_proxy and the desktop's
// settings): its disk cache lives in UrlCacheFolder(), its persistent cookie
// store in CookieFolder(), both of locations.h.

#include <QString>

class QNetworkAccessManager;
class QObject;

namespace platform {

class PageDiskCache;
class PersistentCookieJar;

// Redirects a page load or a download follows before it gives up on them.
inline constexpr int kMaxRedirects = 20;

// Made once, at first use on the UI thread, in the folders as they are named then.
QNetworkAccessManager& NetworkAccess();
PageDiskCache& UrlDiskCache();
PersistentCookieJar& CookieStore();

// Empties the disk cache and the cookie store, on disk and in memory.
void EmptyCacheAndCookies();

// While one lives, each page of the shared access is purged as soon as it
// ends: the cache entries and cookies the pages leave are held in memory,
// never written to disk only to be deleted. Its end writes what is still held.
class PurgedPages {
 public:
  PurgedPages();
  ~PurgedPages();
  PurgedPages(const PurgedPages&) = delete;
  PurgedPages& operator=(const PurgedPages&) = delete;
};

// A network access of one page's own, with the same proxy policy: no disk
// cache, and cookies kept in memory that go with it. The user's cache and
// cookie store never see its load.
QNetworkAccessManager* NewPageAccess(QObject* parent);

}  // namespace platform
