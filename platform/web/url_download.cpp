#include "platform/web/url_download.h"

#include "platform/process/ansi_text.h"
#include "platform/process/event_wait.h"
#include "platform/web/connected_state.h"
#include "platform/web/network_access.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSaveFile>
#include <QUrl>

namespace platform {
namespace {

// No data for this long ends a download, as a stalled transfer would never end otherwise.
constexpr int kStallLimitMs = 30'000;

}  // namespace

std::int32_t URLDownloadToFileA(void* caller, const char* url, const char* fileName,
                                std::uint32_t flags, void* callback) {
  if (caller || callback || !url || !fileName || !*fileName) return E_INVALIDARG;
  const QUrl address(FromAnsi(url));
  const QString scheme = address.scheme().toLower();
  if (!address.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
    return INET_E_UNKNOWN_PROTOCOL;
  if (!IsOnline()) return INET_E_DOWNLOAD_FAILURE;

  QNetworkRequest request(address);
  // The page loads' network access, cookies and proxy included; asked for the
  // newest version, the download neither reuses nor fills the page cache.
  const bool newest = flags & BINDF_GETNEWESTVERSION;
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                       newest ? QNetworkRequest::AlwaysNetwork : QNetworkRequest::PreferCache);
  request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, !newest);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  request.setMaximumRedirectsAllowed(kMaxRedirects);
  request.setTransferTimeout(kStallLimitMs);

  QSaveFile file(FromAnsi(fileName));
  // A folder that allows no new files may still allow rewriting the file itself.
  file.setDirectWriteFallback(true);
  if (!file.open(QIODevice::WriteOnly)) return INET_E_DOWNLOAD_FAILURE;

  QPointer<QNetworkReply> reply = NetworkAccess().get(request);
  QObject::connect(reply, &QNetworkReply::readyRead, reply, [&file, reply] { file.write(reply->readAll()); });
  // The reply ends in an event of its own, its stall limit included.
  while (reply && !reply->isFinished()) WaitForNextEvent(QDeadlineTimer(QDeadlineTimer::Forever));
  if (!reply) {
    file.cancelWriting();
    return INET_E_DOWNLOAD_FAILURE;
  }
  file.write(reply->readAll());

  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  const QNetworkReply::NetworkError error = reply->error();
  reply->deleteLater();
  if (error != QNetworkReply::NoError || status < 200 || status > 299) {
    file.cancelWriting();
    return status == 404 || status == 410 ? INET_E_RESOURCE_NOT_FOUND : INET_E_DOWNLOAD_FAILURE;
  }
  return file.commit() ? S_OK : INET_E_DOWNLOAD_FAILURE;
}

bool DownloadNewestToFile(const QString& url, const QString& localPath) {
  return URLDownloadToFileA(nullptr, ToAnsi(url).constData(), ToAnsi(localPath).constData(),
                            BINDF_GETNEWESTVERSION, nullptr) == S_OK;
}

}  // namespace platform
