#include "platform/web/url_download.h"

#include "platform/process/ansi_text.h"
#include "platform/process/event_wait.h"
#include "platform/web/connected_state.h"
#include "platform/web/http_status.h"
#include "platform/web/network_access.h"

#include <QFile>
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

// A body counts as whole when it is not empty and its end was announced: by a
// Content-Length that matches, or by the last chunk of a chunked body (the
// network stack fails a chunked body that breaks off). A body that just ends
// when the connection closes may have been cut anywhere.
bool ArrivedWhole(const QNetworkReply& reply, qint64 received) {
  if (received <= 0) return false;
  if (reply.hasRawHeader("Content-Length")) {
    bool isNumber = false;
    const qint64 length = reply.rawHeader("Content-Length").trimmed().toLongLong(&isNumber);
    return isNumber && length == received;
  }
  return reply.rawHeader("Transfer-Encoding").trimmed().compare("chunked", Qt::CaseInsensitive) == 0;
}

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

  // The bytes as they were sent, so they can be counted against Content-Length.
  request.setRawHeader("Accept-Encoding", "identity");

  const QString target = FromAnsi(fileName);
  // Whatever was under the name goes, so no older or partial file is ever taken for this download.
  const auto fail = [&target](QSaveFile& file, std::int32_t result) {
    file.cancelWriting();
    QFile::remove(target);
    return result;
  };
  QSaveFile file(target);
  if (!file.open(QIODevice::WriteOnly)) return fail(file, INET_E_DOWNLOAD_FAILURE);

  QPointer<QNetworkReply> reply = NetworkAccess().get(request);
  qint64 received = 0;
  const auto take = [&file, &received, reply] {
    const QByteArray data = reply->readAll();
    received += data.size();
    file.write(data);
  };
  QObject::connect(reply, &QNetworkReply::readyRead, reply, take);
  // The reply ends in an event of its own, its stall limit included.
  while (reply && !reply->isFinished()) WaitForNextEvent(QDeadlineTimer(QDeadlineTimer::Forever));
  if (!reply) return fail(file, INET_E_DOWNLOAD_FAILURE);
  take();

  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  const QNetworkReply::NetworkError error = reply->error();
  const bool whole = ArrivedWhole(*reply, received);
  reply->deleteLater();
  if (error != QNetworkReply::NoError || !IsSuccessStatus(status))
    return fail(file, status == 404 || status == 410 ? INET_E_RESOURCE_NOT_FOUND : INET_E_DOWNLOAD_FAILURE);
  if (!whole || !file.commit()) return fail(file, INET_E_DOWNLOAD_FAILURE);
  return S_OK;
}

bool DownloadNewestToFile(const QString& url, const QString& localPath) {
  return URLDownloadToFileA(nullptr, ToAnsi(url).constData(), ToAnsi(localPath).constData(),
                            BINDF_GETNEWESTVERSION, nullptr) == S_OK;
}

}  // namespace platform
