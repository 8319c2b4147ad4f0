#include "platform/web/url_download.h"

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

Download DownloadToFile(const QString& url, const QString& localPath) {
  const QUrl address(url);
  const QString scheme = address.scheme().toLower();
  if (!address.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
    return Download::NotWebAddress;
  if (!IsOnline()) return Download::Offline;

  QNetworkRequest request(address);
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  request.setMaximumRedirectsAllowed(kMaxRedirects);
  request.setTransferTimeout(kStallLimitMs);

  // The bytes as they were sent, so they can be counted against Content-Length.
  request.setRawHeader("Accept-Encoding", "identity");

  // Whatever was under the name goes, so no older or partial file is ever taken for this download.
  const auto fail = [&localPath](QSaveFile& file, Download result) {
    file.cancelWriting();
    QFile::remove(localPath);
    return result;
  };
  QSaveFile file(localPath);
  if (!file.open(QIODevice::WriteOnly)) return fail(file, Download::Failed);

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
  if (!reply) return fail(file, Download::Failed);
  take();

  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  const QNetworkReply::NetworkError error = reply->error();
  const bool whole = ArrivedWhole(*reply, received);
  reply->deleteLater();
  if (error != QNetworkReply::NoError || !IsSuccessStatus(status))
    return fail(file, status == 404 || status == 410 ? Download::NotFound : Download::Failed);
  if (!whole || !file.commit()) return fail(file, Download::Failed);
  return Download::Written;
}

}  // namespace platform
