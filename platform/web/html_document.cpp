#include "platform/web/html_document.h"

#include "platform/web/connected_state.h"
#include "platform/web/http_status.h"
#include "platform/web/html_text.h"
#include "platform/web/network_access.h"
#include "platform/web/page_disk_cache.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>
#include <QPointer>
#include <QUrl>

namespace platform {

// What a load has brought so far; shared with the elements handed out, so an
// element stays readable after its document is released.
struct PageLoad {
  QByteArray body;
  QByteArray contentType;
  bool complete = true;
  LoadStatus status;
};

namespace {

LoadError ErrorKind(QNetworkReply::NetworkError error) {
  switch (error) {
    case QNetworkReply::NoError: return LoadError::None;
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::ProxyNotFoundError: return LoadError::HostNotFound;
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::ProxyConnectionRefusedError: return LoadError::ConnectionRefused;
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError: return LoadError::ConnectionLost;
    case QNetworkReply::TooManyRedirectsError: return LoadError::TooManyRedirects;
    case QNetworkReply::SslHandshakeFailedError: return LoadError::Tls;
    default: return LoadError::Other;
  }
}

// The errors that only restate an answer's status (404, 500, ...): the
// answer itself arrived, and its status tells what it was.
bool RestatesStatus(QNetworkReply::NetworkError error) {
  return (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError) ||
         (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError);
}

}  // namespace

QString HtmlElement::innerText() const {
  return load_ ? ReadableText(load_->body, load_->contentType) : QString();
}

// What the network library may hold of a page ahead of the reads.
constexpr qint64 kReadAheadBytes = 1024 * 1024;

class HtmlDocument::Loader : public QObject {
 public:
  Loader(const QUrl& url, std::shared_ptr<PageLoad> load, PageAccess access) : load_(std::move(load)) {
    if (access == PageAccess::Fresh) ownAccess_ = NewPageAccess(this);
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(kMaxRedirects);
    reply_ = (ownAccess_ ? *ownAccess_ : NetworkAccess()).get(request);
    reply_->setReadBufferSize(kReadAheadBytes);
    connect(reply_, &QNetworkReply::metaDataChanged, this, [this] {
      load_->contentType = reply_->header(QNetworkRequest::ContentTypeHeader).toString().toLatin1();
      load_->status.httpStatus = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
      load_->status.retryAfter = reply_->rawHeader("Retry-After");
    });
    // A redirect's status is not the page's.
    connect(reply_, &QNetworkReply::redirected, this, [this](const QUrl& to) {
      load_->status.httpStatus = 0;
      visited_ << reply_->url() << to;
    });
    connect(reply_, &QNetworkReply::readyRead, this, [this] { Read(); });
    connect(reply_, &QNetworkReply::finished, this, [this] {
      Read();
      if (load_->complete) return;  // cut at the bound
      Finish();
    });
  }

  ~Loader() override {
    if (!reply_) return;
    reply_->disconnect(this);
    reply_->abort();
    // The network library keeps the cache's copy of a body that was cut short
    // or redirected away from, and never hands it back.
    visited_ << reply_->url();
    if (!ownAccess_)
      for (const QUrl& url : visited_) UrlDiskCache().DropUnfinished(url);
    // Not deleteLater: a run waits inside a handler, and deferred deletes
    // wait for the outermost event loop, so every page's reply would pile up.
    delete reply_;
  }

 private:
  void Read() {
    if (!reply_ || load_->complete) return;
    const qint64 room = kMaxBodyBytes - load_->body.size();
    load_->body += reply_->read(std::max<qint64>(room, 0));
    if (load_->body.size() < kMaxBodyBytes) return;
    // Big enough: the page is used as far as it was read.
    load_->complete = true;
    load_->status.error = LoadError::TooLarge;
    reply_->disconnect(this);
    reply_->abort();
  }

  void Finish() {
    LoadStatus& status = load_->status;
    const QVariant code = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (code.isValid()) status.httpStatus = code.toInt();
    const QNetworkReply::NetworkError error = reply_->error();
    const bool success = IsSuccessStatus(status.httpStatus);
    if (error != QNetworkReply::NoError && !(status.httpStatus != 0 && !success && RestatesStatus(error))) {
      // A content error on a successful answer is the body failing to unpack
      // (a broken stream, or one the library refuses to inflate any further).
      status.error = success && RestatesStatus(error) ? LoadError::Undecodable : ErrorKind(error);
      status.errorText = reply_->errorString();
    }
    status.whole = status.error == LoadError::None;
    load_->complete = true;
  }

  std::shared_ptr<PageLoad> load_;
  QNetworkAccessManager* ownAccess_ = nullptr;  // a child, for PageAccess::Fresh
  QPointer<QNetworkReply> reply_;
  QList<QUrl> visited_;  // every address the load was redirected from or to
};

HtmlDocument::HtmlDocument() : load_(std::make_shared<PageLoad>()) {}

HtmlDocument::~HtmlDocument() = default;

std::shared_ptr<HtmlDocument> HtmlDocument::createDocumentFromUrl(const QString& url,
                                                                  const QString& /*options*/,
                                                                  PageAccess access) {
  auto document = std::make_shared<HtmlDocument>();
  LoadStatus& status = document->load_->status;
  const QUrl address(url, QUrl::TolerantMode);
  const QString scheme = address.scheme().toLower();
  if (!address.isValid() || address.host().isEmpty() ||
      (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
    status.error = LoadError::Other;
    status.errorText = QStringLiteral("not a web address");
    return document;
  }
  if (!IsOnline()) {
    status.error = LoadError::Offline;
    return document;
  }
  document->load_->complete = false;
  document->loader_ = std::make_unique<Loader>(address, document->load_, access);
  return document;
}

QString HtmlDocument::readyState() const {
  return load_->complete ? QStringLiteral("complete") : QStringLiteral("loading");
}

HtmlElement HtmlDocument::documentElement() const { return HtmlElement(load_); }

LoadStatus HtmlDocument::loadStatus() const { return load_->status; }

QByteArray HtmlDocument::markup() const { return load_->body; }

}  // namespace platform
