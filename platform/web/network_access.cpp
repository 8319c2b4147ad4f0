#include "platform/web/network_access.h"

#include "platform/process/locations.h"
#include "platform/web/cookie_store.h"
#include "platform/web/page_disk_cache.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QDeadlineTimer>
#include <QNetworkProxy>
#include <QNetworkProxyFactory>

#include <map>

namespace platform {
namespace {

// The system's proxy answer for a host, asked once and then kept for a while:
// asking the desktop's proxy service costs more than a loopback page load.
// A change of the proxy variables is seen at once. Every access shares the
// answers, so one made for a single page costs no fresh question.
class ProcessProxyFactory : public QNetworkProxyFactory {
 public:
  QList<QNetworkProxy> queryProxy(const QNetworkProxyQuery& query) override {
    QByteArray key = QByteArray::number(int(query.queryType())) + ' ' +
                     query.protocolTag().toUtf8() + "://" + query.peerHostName().toUtf8() + ':' +
                     QByteArray::number(query.peerPort());
    for (const char* variable : {"http_proxy", "https_proxy", "all_proxy", "no_proxy",
                                 "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY", "NO_PROXY"})
      key += ' ' + qgetenv(variable);
    std::map<QByteArray, Answer>& answers = Answers();
    const auto it = answers.find(key);
    if (it != answers.end() && !it->second.expiry.hasExpired()) return it->second.proxies;
    const QList<QNetworkProxy> proxies = systemProxyForQuery(query);
    answers[key] = {proxies, QDeadlineTimer(kKeepMs)};
    return proxies;
  }

 private:
  static constexpr int kKeepMs = 30'000;
  struct Answer {
    QList<QNetworkProxy> proxies;
    QDeadlineTimer expiry;
  };
  static std::map<QByteArray, Answer>& Answers() {
    static std::map<QByteArray, Answer> answers;
    return answers;
  }
};

struct Access {
  QNetworkAccessManager* manager;
  PageDiskCache* cache;
  PersistentCookieJar* cookies;
};

Access MakeAccess() {
  // A child of the application, so it goes before the application does.
  auto* manager = new QNetworkAccessManager(QCoreApplication::instance());
  // http_proxy and the desktop's proxy settings are honoured.
  manager->setProxyFactory(new ProcessProxyFactory);
  auto* cache = new PageDiskCache(UrlCacheFolder(), manager);
  manager->setCache(cache);
  auto* cookies = new PersistentCookieJar(CookieFolder());
  manager->setCookieJar(cookies);
  return {manager, cache, cookies};
}

const Access& Current() {
  static const Access access = MakeAccess();
  return access;
}

}  // namespace

QNetworkAccessManager& NetworkAccess() { return *Current().manager; }
PageDiskCache& UrlDiskCache() { return *Current().cache; }
PersistentCookieJar& CookieStore() { return *Current().cookies; }

void EmptyCacheAndCookies() {
  UrlDiskCache().clear();
  CookieStore().Clear();
}

PurgedPages::PurgedPages() {
  UrlDiskCache().HoldNewEntries();
  CookieStore().HoldChanges();
}

PurgedPages::~PurgedPages() {
  UrlDiskCache().WriteHeldEntries();
  CookieStore().WriteHeldChanges();
}

QNetworkAccessManager* NewPageAccess(QObject* parent) {
  auto* manager = new QNetworkAccessManager(parent);
  manager->setProxyFactory(new ProcessProxyFactory);
  manager->setCookieJar(new QNetworkCookieJar(manager));
  return manager;
}

}  // namespace platform
