/*
 * Implements the loopback test web. FakeResponse factories build scripted answers, and FakeWeb
 * listens, holds the routes and logs each request. Each accepted socket gets a Connection that
 * parses requests, records them through FakeWeb, looks up the route and writes the answer the way
 * its mode says. A connection handles one request at a time: while it is busy (streaming, stalled,
 * slow or silent), later bytes are buffered but not answered. Long bodies are pushed by a pump
 * that bytesWritten drives, so the socket's outgoing buffer stays bounded.
 */
#include "tests/support/fake_web.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <zlib.h>

#include <algorithm>

namespace testsupport {

FakeResponse FakeResponse::Page(QByteArray body, QByteArray contentType) {
  FakeResponse r;
  r.body = std::move(body);
  // Content-Type is the only header set here; Content-Length or Transfer-Encoding is added when
  // the response is sent.
  r.headers = {{"Content-Type", std::move(contentType)}};
  return r;
}

FakeResponse FakeResponse::Status(int status, QByteArray reason, QByteArray text) {
  // The text becomes an HTML body with the default content type.
  FakeResponse r = Page(std::move(text));
  r.status = status;
  r.reason = std::move(reason);
  return r;
}

FakeResponse FakeResponse::Redirect(QByteArray location, int status) {
  // The reason is always "Found", whatever the status, and the body is "Moved".
  FakeResponse r = Status(status, "Found", "Moved");
  r.headers << qMakePair(QByteArray("Location"), std::move(location));
  return r;
}

FakeResponse FakeResponse::Slow(QByteArray body, int chunks, int delayMs) {
  FakeResponse r = Page(std::move(body));
  r.mode = Mode::Slow;
  // Clamped to at least one piece, so SendSlowly never divides by zero.
  r.chunks = std::max(1, chunks);
  r.delayMs = delayMs;
  return r;
}

FakeResponse FakeResponse::Stalled(QByteArray body, qsizetype sentBytes) {
  FakeResponse r = Page(std::move(body));
  r.mode = Mode::Stall;
  // A stallAfter beyond the body's size sends the whole body, because left() stops at the end.
  r.stallAfter = sentBytes;
  return r;
}

FakeResponse FakeResponse::Cut(QByteArray body, qsizetype sentBytes) {
  FakeResponse r = Stalled(std::move(body), sentBytes);
  r.mode = Mode::Cut;
  return r;
}

FakeResponse FakeResponse::Silent() {
  FakeResponse r;
  r.mode = Mode::Silent;
  return r;
}

FakeResponse FakeResponse::Closed() {
  FakeResponse r;
  r.mode = Mode::Close;
  return r;
}

FakeResponse FakeResponse::Trickle(QByteArray body, int delayMs) {
  // One piece per byte: a 5-byte body gives chunks 5, each piece (5+5-1)/5 = 1 byte; an empty body
  // gets one piece once Slow clamps the count.
  const auto bytes = int(body.size());
  return Slow(std::move(body), bytes, delayMs);
}

FakeResponse FakeResponse::Flood(QByteArray pattern, qint64 bytes, QByteArray contentType) {
  FakeResponse r = Page(std::move(pattern), std::move(contentType));
  r.mode = Mode::Flood;
  // floodBytes is the whole body length to send; the pattern only supplies the bytes.
  r.floodBytes = bytes;
  return r;
}

FakeResponse FakeResponse::Endless(QByteArray pattern) {
  FakeResponse r = Page(std::move(pattern));
  r.mode = Mode::Endless;
  return r;
}

FakeResponse FakeResponse::HugeHead(qint64 headBytes, QByteArray body) {
  FakeResponse r = Page(std::move(body));
  r.mode = Mode::HugeHead;
  // floodBytes here counts the filler header bytes, not body bytes.
  r.floodBytes = headBytes;
  return r;
}

FakeResponse FakeResponse::Bomb(QByteArray encoding, QByteArray body, qint64 zeroBytes) {
  z_stream z{};
  // 15 bits of window; 16 more ask for the gzip wrapping, none for zlib's.
  deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, encoding == "gzip" ? 15 + 16 : 15, 9,
               Z_DEFAULT_STRATEGY);
  QByteArray out;
  const QByteArray zeros(1 << 20, '\0');
  char buffer[1 << 16];
  // Deflate runs again while it fills the buffer, because a full buffer may mean more output is
  // pending; a partly filled one means this input is used up.
  const auto feed = [&](const QByteArray& in, int flush) {
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
    z.avail_in = uInt(in.size());
    do {
      z.next_out = reinterpret_cast<Bytef*>(buffer);
      z.avail_out = sizeof buffer;
      deflate(&z, flush);
      out.append(buffer, qsizetype(sizeof buffer - z.avail_out));
    } while (z.avail_out == 0);
  };
  feed(body, Z_NO_FLUSH);
  // The zeros go in 1 MiB slices: 2.5 MiB gives 1 MiB, 1 MiB and then 0.5 MiB.
  for (qint64 left = zeroBytes; left > 0; left -= zeros.size())
    feed(zeros.first(std::min<qint64>(left, zeros.size())), Z_NO_FLUSH);
  // Finishing with no input flushes what is held back and writes the stream's trailer.
  feed({}, Z_FINISH);
  deflateEnd(&z);
  FakeResponse r = Page(out);
  // The body is the compressed bytes, so Content-Length counts those, not the inflated size.
  r.headers << qMakePair(QByteArray("Content-Encoding"), std::move(encoding));
  return r;
}

FakeResponse& FakeResponse::WithHeader(QByteArray name, QByteArray value) {
  // Headers are appended, not replaced: a second header with the same name goes out as well.
  // Returning *this lets calls chain.
  headers << qMakePair(std::move(name), std::move(value));
  return *this;
}

FakeResponse& FakeResponse::WithFraming(Framing how) {
  framing = how;
  return *this;
}

QByteArray FakeRequest::Header(QByteArrayView name) const {
  for (const auto& [n, v] : headers)
    if (QByteArrayView(n).compare(name, Qt::CaseInsensitive) == 0) return v;
  return {};
}

// One client connection: reads requests one after another and answers each
// as its script says.
class FakeWeb::Connection : public QObject {
 public:
  // The connection is a child of its socket, so it is deleted along with the socket once the
  // socket is disconnected and deleted later.
  Connection(FakeWeb* web, QTcpSocket* socket) : QObject(socket), web_(web), socket_(socket) {
    connect(socket_, &QTcpSocket::readyRead, this, [this] { ReadRequests(); });
    connect(socket_, &QTcpSocket::disconnected, socket_, &QObject::deleteLater);
    // Each write the client takes lets Pump queue more of a streamed answer.
    connect(socket_, &QTcpSocket::bytesWritten, this, [this] { Pump(); });
  }

 private:
  void ReadRequests() {
    // All arriving bytes are buffered, and the loop answers every complete request already
    // buffered until one leaves the connection busy.
    buffer_ += socket_->readAll();
    while (!busy_) {
      const qsizetype headEnd = buffer_.indexOf("\r\n\r\n");
      // Without the whole head, parsing waits for the next readyRead.
      if (headEnd < 0) return;
      const QList<QByteArray> lines = buffer_.left(headEnd).split('\n');
      FakeRequest request;
      // The start line is split on spaces into method and target; the HTTP version is ignored.
      const QList<QByteArray> start = lines.value(0).trimmed().split(' ');
      request.method = start.value(0);
      const QByteArray target = start.value(1);
      for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        // Lines are split on LF and trimmed, which drops the CR; a line with no colon, or one
        // starting with a colon, is skipped.
        if (colon > 0) request.headers << qMakePair(line.left(colon), line.mid(colon + 1).trimmed());
      }
      // A missing Content-Length reads as 0. The body must arrive in full before the request is
      // taken; it is then dropped, not recorded.
      const qsizetype bodyLength = request.Header("Content-Length").toLongLong();
      if (buffer_.size() < headEnd + 4 + bodyLength) return;
      buffer_.remove(0, headEnd + 4 + bodyLength);

      if (request.method == "CONNECT") request.url = QString::fromLatin1(target);
      else if (target.startsWith('/')) request.url = QLatin1String("http://") + QString::fromLatin1(request.Header("Host") + target);
      else request.url = QString::fromLatin1(target);
      // Set per request, and Fields may also force it when there is no framing.
      closeAfter_ = request.Header("Connection").compare("close", Qt::CaseInsensitive) == 0;
      web_->Record(request);
      if (!socket_) return;  // the test's action may have ended the web

      if (request.method == "CONNECT") {
        // No TLS is spoken here: a client that tunnels through sees its
        // handshake fail.
        socket_->write("HTTP/1.1 200 Connection established\r\n\r\nthis is not TLS\r\n");
        socket_->disconnectFromHost();
        return;
      }
      // ResponseFor returns a reference into the routes, or the 404 response, used at once by
      // Answer.
      Answer(web_->ResponseFor(request.url));
    }
  }

  QByteArray StatusLine(const FakeResponse& r) const {
    return "HTTP/1.1 " + QByteArray::number(r.status) + ' ' + r.reason + "\r\n";
  }

  // The header lines after the status line, for a body of `length` bytes.
  QByteArray Fields(const FakeResponse& r, qint64 length) {
    QByteArray head;
    for (const auto& [name, value] : r.headers) head += name + ": " + value + "\r\n";
    // The framing headers follow the scripted ones; Length announces `length`, which is not always
    // the number of bytes actually sent.
    if (r.framing == FakeResponse::Framing::Length)
      head += "Content-Length: " + QByteArray::number(length) + "\r\n";
    else if (r.framing == FakeResponse::Framing::Chunked)
      head += "Transfer-Encoding: chunked\r\n";
    // Without framing only the connection's end can end the body.
    if (r.framing == FakeResponse::Framing::None) closeAfter_ = true;
    head += closeAfter_ ? "Connection: close\r\n\r\n" : "Connection: keep-alive\r\n\r\n";
    return head;
  }

  static QByteArray Chunk(const QByteArray& piece) {
    // The size is in hex: a 26-byte piece goes out as "1a\r\n", the bytes, then "\r\n".
    return QByteArray::number(piece.size(), 16) + "\r\n" + piece + "\r\n";
  }

  // A piece of the body as it goes out.
  static QByteArray Framed(const FakeResponse& r, const QByteArray& piece) {
    // An empty piece is not framed, since an empty chunk would end the body.
    if (r.framing != FakeResponse::Framing::Chunked || piece.isEmpty()) return piece;
    return Chunk(piece);
  }

  // What follows the last piece of a whole body.
  static QByteArray End(const FakeResponse& r) {
    return r.framing == FakeResponse::Framing::Chunked ? QByteArray("0\r\n\r\n") : QByteArray();
  }

  // Content-Length here is the whole body's size, even when Stall or Cut send less.
  QByteArray Head(const FakeResponse& r) { return StatusLine(r) + Fields(r, r.body.size()); }

  // A long answer goes out as the client takes it, so neither side holds it.
  struct Stream {
    QByteArray piece;     // what is sent again and again
    qint64 left = 0;      // bytes still to send; negative: no end
    QByteArray after;     // sent once `left` runs out
    bool chunked = false;
    bool silentAfter = false;  // no more answers on this connection
  };

  // busy_ stops ReadRequests until the stream ends, so buffered requests wait their turn.
  void StartStream(Stream stream) {
    stream_ = std::move(stream);
    streaming_ = true;
    busy_ = true;
    Pump();
  }

  void Pump() {
    // At most about 256 KiB stays queued in the socket; bytesWritten calls Pump again as it
    // drains.
    constexpr qint64 kInFlight = 1 << 18;
    while (streaming_ && socket_ && socket_->bytesToWrite() < kInFlight) {
      // When nothing is left, `after` goes out. Then either the connection stays busy and silent,
      // or it resumes with requests already buffered.
      if (stream_.left == 0) {
        socket_->write(stream_.after);
        streaming_ = false;
        if (stream_.silentAfter) return;
        busy_ = false;
        Done();
        ReadRequests();
        return;
      }
      QByteArray piece = stream_.piece;
      // The last piece is cut to what remains: with 100000 bytes left and 65536-byte pieces, it
      // sends 65536 and then 34464. A negative `left` is never reduced, so it never ends.
      if (stream_.left > 0 && stream_.left < piece.size()) piece.truncate(stream_.left);
      if (stream_.left > 0) stream_.left -= piece.size();
      socket_->write(stream_.chunked ? Chunk(piece) : piece);
    }
  }

  // `pattern` repeated to about 64 KiB: one write's worth.
  static QByteArray Piece(const QByteArray& pattern) {
    // A 10-byte pattern is repeated 6553 times, giving 65530 bytes; a pattern over 64 KiB is used
    // once; an empty pattern becomes "x".
    return pattern.isEmpty() ? QByteArray(1, 'x') : pattern.repeated(std::max<qsizetype>(1, 65536 / pattern.size()));
  }

  void Answer(const FakeResponse& r) {
    switch (r.mode) {
      case FakeResponse::Mode::Complete:
        // Head, body and chunk terminator go out in one write.
        socket_->write(Head(r) + Framed(r, r.body) + End(r));
        Done();
        return;
      case FakeResponse::Mode::Stall:
        // busy_ stays set, so later requests on this connection are buffered and never answered.
        socket_->write(Head(r) + Framed(r, r.body.left(r.stallAfter)));
        busy_ = true;  // this connection answers nothing more
        return;
      case FakeResponse::Mode::Cut:
        socket_->write(Head(r) + Framed(r, r.body.left(r.stallAfter)));
        // disconnectFromHost closes only after the queued bytes are written, so the client gets
        // the partial body and then the close.
        socket_->disconnectFromHost();
        return;
      case FakeResponse::Mode::Silent:
        busy_ = true;
        return;
      case FakeResponse::Mode::Close:
        // abort drops the connection at once, discarding anything queued.
        socket_->abort();
        return;
      case FakeResponse::Mode::Flood: {
        socket_->write(StatusLine(r) + Fields(r, r.floodBytes));
        // With floodBytes 1000000 and stallAfter 1000, the head announces 1000000 bytes but only
        // 1000 are sent, and the connection then stays silent.
        const qint64 sent = r.stallAfter > 0 ? std::min<qint64>(r.stallAfter, r.floodBytes) : r.floodBytes;
        StartStream({Piece(r.body), sent, End(r), r.framing == FakeResponse::Framing::Chunked, r.stallAfter > 0});
        return;
      }
      case FakeResponse::Mode::Endless:
        // A copy is forced to chunked framing; the length passed is not used for chunked.
        socket_->write(StatusLine(r) + Fields(FakeResponse(r).WithFraming(FakeResponse::Framing::Chunked), 0));
        StartStream({Piece(r.body), -1, {}, true, true});
        return;
      case FakeResponse::Mode::HugeHead:
        socket_->write(StatusLine(r));
        // Each filler line is 10 + 100 + 2 = 112 bytes, repeated 585 times to 65520 bytes per
        // piece. After floodBytes of filler, the real header fields and body follow, and the
        // connection stays usable.
        StartStream({Piece("X-Filler: " + QByteArray(100, 'h') + "\r\n"), r.floodBytes,
                     Fields(r, r.body.size()) + Framed(r, r.body) + End(r), false, false});
        return;
      case FakeResponse::Mode::Slow:
        socket_->write(Head(r));
        busy_ = true;
        // The head goes out at once; the body follows piece by piece on timers.
        SendSlowly(r, 0);
        return;
    }
  }

  void SendSlowly(FakeResponse r, int sent) {
    // r is copied into each timer, and the timer belongs to this connection, so it does not fire
    // after the connection is deleted. The socket_ check covers a socket that went away meanwhile.
    QTimer::singleShot(r.delayMs, this, [=, this] {
      if (!socket_) return;
      // The piece size is rounded up: a 10-byte body in 3 chunks goes out as 4, 4 and 2 bytes, and
      // a piece past the end is empty and so is not framed.
      const qsizetype piece = (r.body.size() + r.chunks - 1) / r.chunks;
      socket_->write(Framed(r, r.body.mid(qsizetype(sent) * piece, piece)));
      if (sent + 1 < r.chunks) {
        // Each piece waits another delayMs, so the body takes about chunks × delayMs.
        SendSlowly(r, sent + 1);
        return;
      }
      socket_->write(End(r));
      busy_ = false;
      Done();
      ReadRequests();
    });
  }

  void Done() {
    // The connection closes only when the request asked for it or the response had no framing.
    if (closeAfter_) socket_->disconnectFromHost();
  }

  FakeWeb* web_;
  QPointer<QTcpSocket> socket_;
  QByteArray buffer_;
  bool busy_ = false;
  bool closeAfter_ = false;
  Stream stream_;
  bool streaming_ = false;
};

FakeWeb::FakeWeb(quint16 port) : server_(new QTcpServer(this)) {
  notFound_ = FakeResponse::Status(404, "Not Found", "Not Found");
  server_->listen(QHostAddress::LocalHost, port);
  connect(server_, &QTcpServer::newConnection, this, [this] {
    while (QTcpSocket* socket = server_->nextPendingConnection()) new Connection(this, socket);
  });
}

FakeWeb::~FakeWeb() = default;

quint16 FakeWeb::port() const { return server_->serverPort(); }

int FakeWeb::OpenConnections() const {
  // Accepted sockets are children of the server; one still listed but already unconnected is not
  // counted.
  const QList<QTcpSocket*> sockets = server_->findChildren<QTcpSocket*>();
  return int(std::count_if(sockets.begin(), sockets.end(),
                           [](const QTcpSocket* socket) { return socket->state() != QAbstractSocket::UnconnectedState; }));
}

QString FakeWeb::ProxyUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(port()); }

void FakeWeb::Serve(const QString& target, FakeResponse response) {
  // A target served again replaces its earlier response.
  routes_[target] = std::move(response);
}

const FakeResponse& FakeWeb::ResponseFor(const QString& url) const {
  const QUrl u(url);
  const QString host = u.host();
  // The path as it came, so an escape in a route (red%2Bshoes) is matched as written.
  const QString path = u.path().isEmpty() ? QStringLiteral("/") : u.path(QUrl::FullyEncoded);
  const QString withQuery =
      u.hasQuery() ? QString(path + QLatin1Char('?') + u.query(QUrl::FullyEncoded)) : path;
  for (const QString& key : {QString(host + withQuery), QString(host + path), QString(host + QStringLiteral("/*"))}) {
    const auto it = routes_.find(key);
    if (it != routes_.end()) return it->second;
  }
  return notFound_;
}

void FakeWeb::Record(FakeRequest request) {
  requests_.push_back(std::move(request));
  // The action gets a reference into the log that a later push_back may invalidate, so it holds
  // only during the call.
  if (onRequest_) onRequest_(requests_.back());
}

std::vector<QString> FakeWeb::RequestedUrls() const {
  std::vector<QString> urls;
  for (const FakeRequest& r : requests_) urls.push_back(r.url);
  return urls;
}

std::vector<QString> FakeWeb::RequestedUrlsWithoutResends() const {
  std::vector<QString> urls = RequestedUrls();
  // Only adjacent repeats go: a, a, b, a becomes a, b, a.
  urls.erase(std::unique(urls.begin(), urls.end()), urls.end());
  return urls;
}

bool FakeWeb::LoadScript(const QString& scriptFile, QString* error) {
  QFile file(scriptFile);
  // `error` is written on every failure, so it must point somewhere.
  if (!file.open(QIODevice::ReadOnly)) {
    *error = QStringLiteral("cannot read %1").arg(scriptFile);
    return false;
  }
  QJsonParseError parseError;
  const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parseError);
  // A document that is not an object fails with the parser's message.
  if (!doc.isObject()) {
    *error = parseError.errorString();
    return false;
  }
  const QString folder = QFileInfo(scriptFile).absolutePath();
  static const std::map<QString, FakeResponse::Mode> modes = {
      {QStringLiteral("complete"), FakeResponse::Mode::Complete},
      {QStringLiteral("slow"), FakeResponse::Mode::Slow},
      {QStringLiteral("stall"), FakeResponse::Mode::Stall},
      {QStringLiteral("cut"), FakeResponse::Mode::Cut},
      {QStringLiteral("silent"), FakeResponse::Mode::Silent},
      {QStringLiteral("close"), FakeResponse::Mode::Close},
      {QStringLiteral("flood"), FakeResponse::Mode::Flood},
      {QStringLiteral("endless"), FakeResponse::Mode::Endless},
      {QStringLiteral("hugehead"), FakeResponse::Mode::HugeHead}};
  for (const QJsonValue& value : doc.object().value(QStringLiteral("routes")).toArray()) {
    const QJsonObject route = value.toObject();
    FakeResponse r;
    // Missing keys fall back to status 200, reason OK and mode complete.
    r.status = route.value(QStringLiteral("status")).toInt(200);
    r.reason = route.value(QStringLiteral("reason")).toString(QStringLiteral("OK")).toLatin1();
    const QJsonObject headers = route.value(QStringLiteral("headers")).toObject();
    for (auto it = headers.begin(); it != headers.end(); ++it)
      r.headers << qMakePair(it.key().toLatin1(), it.value().toString().toUtf8());
    r.body = route.value(QStringLiteral("body")).toString().toUtf8();
    // A bodyFile, read from the script's folder, replaces any inline body.
    if (const QString bodyFile = route.value(QStringLiteral("bodyFile")).toString(); !bodyFile.isEmpty()) {
      QFile body(folder + QLatin1Char('/') + bodyFile);
      if (!body.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1").arg(body.fileName());
        return false;
      }
      r.body = body.readAll();
    }
    // bodyRepeat defaults to 1; a value below 1 leaves an empty body.
    r.body = r.body.repeated(route.value(QStringLiteral("bodyRepeat")).toInt(1));
    const QString mode = route.value(QStringLiteral("mode")).toString(QStringLiteral("complete"));
    // An unknown mode stops the load, but routes served earlier in the array stay in place.
    if (!modes.contains(mode)) {
      *error = QStringLiteral("unknown mode %1").arg(mode);
      return false;
    }
    r.mode = modes.at(mode);
    // Chunks are clamped as Slow does; framing cannot be scripted and stays Length.
    r.chunks = std::max(1, route.value(QStringLiteral("chunks")).toInt(1));
    r.delayMs = route.value(QStringLiteral("delayMs")).toInt(0);
    r.stallAfter = route.value(QStringLiteral("stallAfter")).toInteger(0);
    r.floodBytes = route.value(QStringLiteral("floodBytes")).toInteger(0);
    // The url key is used as the route target, in the same form Serve takes.
    Serve(route.value(QStringLiteral("url")).toString(), std::move(r));
  }
  return true;
}

QString RouteOf(const QString& url) {
  const QUrl address(url);
  // Scheme, port and query are dropped: host h, port 8080, path /p and query q give "h/p".
  return address.host() + address.path();
}

quint16 DeadPort() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost);
  // The listener closes as probe goes out of scope, leaving a port that nothing listens on.
  return probe.serverPort();
}

ProxyThrough::ProxyThrough(const QString& proxyUrl)
    : oldHttp_(qgetenv("http_proxy")), oldHttps_(qgetenv("https_proxy")), oldNoProxy_(qgetenv("no_proxy")) {
  const QByteArray proxy = proxyUrl.toLatin1();
  qputenv("http_proxy", proxy);
  qputenv("https_proxy", proxy);
  // no_proxy is cleared so no host bypasses the proxy.
  qunsetenv("no_proxy");
}

ProxyThrough::ProxyThrough(const FakeWeb& web) : ProxyThrough(web.ProxyUrl()) {}

ProxyThrough::~ProxyThrough() {
  const auto restore = [](const char* name, const QByteArray& value) {
    // An empty saved value is restored as unset, so a variable that was set but empty ends up
    // unset.
    if (value.isEmpty()) qunsetenv(name);
    else qputenv(name, value);
  };
  restore("http_proxy", oldHttp_);
  restore("https_proxy", oldHttps_);
  restore("no_proxy", oldNoProxy_);
}

// Proxies through a port found by DeadPort, so every proxied request fails to connect.
ProxyToNowhere::ProxyToNowhere() : ProxyThrough(QStringLiteral("http://127.0.0.1:%1").arg(DeadPort())) {}

}  // namespace testsupport
