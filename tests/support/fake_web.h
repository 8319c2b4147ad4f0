#pragma once

// A small web on loopback for tests: an HTTP server that is also a forward
// proxy (it takes absolute-form request lines), so a program whose http_proxy
// points at it reaches any host. Responses are scripted by host and path;
// every request is recorded. It runs on the caller's event loop.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class QTcpServer;
class QTcpSocket;

namespace testsupport {

using HeaderList = QList<QPair<QByteArray, QByteArray>>;

struct FakeResponse {
  enum class Mode {
    Complete,  // head and body at once
    Slow,      // the body in `chunks` pieces, each after `delayMs`
    Stall,     // head and the first `stallAfter` body bytes, then silence
    Cut,       // head and the first `stallAfter` body bytes, then the connection closes
    Silent,    // the request is taken and never answered
    Close,     // the connection is closed at once, unanswered
    Flood,     // `body` repeated to `floodBytes`, as fast as the client takes it;
               // after `stallAfter` bytes (when not 0) silence
    Endless,   // `body` repeated in chunks without end
    HugeHead,  // header lines of `floodBytes` in all (endless when negative), then head and body
  };

  // How the end of the body is told.
  enum class Framing {
    Length,   // a Content-Length header
    Chunked,  // chunked transfer coding: a whole body ends with the last, empty chunk
    None,     // not at all: the body ends when the connection closes
  };

  int status = 200;
  QByteArray reason = "OK";
  HeaderList headers;  // Content-Length or Transfer-Encoding is added, as `framing` says
  QByteArray body;
  Mode mode = Mode::Complete;
  Framing framing = Framing::Length;
  int chunks = 1;
  int delayMs = 0;
  qsizetype stallAfter = 0;
  qint64 floodBytes = 0;

  static FakeResponse Page(QByteArray body, QByteArray contentType = "text/html; charset=utf-8");
  static FakeResponse Status(int status, QByteArray reason, QByteArray text);
  static FakeResponse Redirect(QByteArray location, int status = 302);
  static FakeResponse Slow(QByteArray body, int chunks, int delayMs);
  static FakeResponse Stalled(QByteArray body, qsizetype sentBytes);
  static FakeResponse Cut(QByteArray body, qsizetype sentBytes);
  static FakeResponse Silent();
  static FakeResponse Closed();
  // The body one byte every `delayMs`.
  static FakeResponse Trickle(QByteArray body, int delayMs);
  static FakeResponse Flood(QByteArray pattern, qint64 bytes, QByteArray contentType = "text/html");
  static FakeResponse Endless(QByteArray pattern);
  static FakeResponse HugeHead(qint64 headBytes, QByteArray body);
  // `body` compressed as `encoding` ("gzip" or "deflate") says, followed by
  // `zeroBytes` zeros that compress to almost nothing.
  static FakeResponse Bomb(QByteArray encoding, QByteArray body, qint64 zeroBytes);

  FakeResponse& WithHeader(QByteArray name, QByteArray value);
  FakeResponse& WithFraming(Framing how);
};

struct FakeRequest {
  QByteArray method;
  QString url;  // absolute: "http://host/path?query", or "host:port" for CONNECT
  HeaderList headers;

  QByteArray Header(QByteArrayView name) const;  // case-insensitive; empty when absent
};

class FakeWeb : public QObject {
 public:
  // Listens on 127.0.0.1: on `port`, or on a free one when 0.
  explicit FakeWeb(quint16 port = 0);
  ~FakeWeb() override;

  quint16 port() const;
  QString ProxyUrl() const;  // "http://127.0.0.1:<port>"

  // `target` is "host/path" or "host/path?query", escapes written as they go
  // out; "host/*" answers every path of the host that has no script of its
  // own. Unscripted addresses get 404.
  void Serve(const QString& target, FakeResponse response);

  // Reads a script file: {"routes": [{"url": "host/path", "status": 200,
  // "reason": "OK", "headers": {"Name": "value"}, "body": "text",
  // "bodyFile": "file beside the script", "bodyRepeat": 1,
  // "mode": "complete|slow|stall|cut|silent|close|flood|endless|hugehead",
  // "chunks": 1, "delayMs": 0, "stallAfter": 0, "floodBytes": 0}]}. False, with `error` set, when it cannot.
  bool LoadScript(const QString& scriptFile, QString* error);

  const std::vector<FakeRequest>& requests() const { return requests_; }
  std::vector<QString> RequestedUrls() const;
  // The same without consecutive repeats: Qt sends a request again on a fresh
  // connection when the old one was closed under it.
  std::vector<QString> RequestedUrlsWithoutResends() const;
  void ClearRequests() { requests_.clear(); }

  // How many clients are connected now.
  int OpenConnections() const;

  // Called for each request as it arrives, after it is recorded.
  void OnRequest(std::function<void(const FakeRequest&)> action) { onRequest_ = std::move(action); }

 private:
  class Connection;
  const FakeResponse& ResponseFor(const QString& url) const;
  void Record(FakeRequest request);

  QTcpServer* server_;
  std::map<QString, FakeResponse> routes_;
  std::vector<FakeRequest> requests_;
  std::function<void(const FakeRequest&)> onRequest_;
  FakeResponse notFound_;
};

// The route that answers an absolute address: "host/path".
QString RouteOf(const QString& url);

// A loopback port with nothing listening: a server that is down.
quint16 DeadPort();

// Points http_proxy (and https_proxy) at `proxyUrl`, or at `web`, while it lives.
class ProxyThrough {
 public:
  explicit ProxyThrough(const QString& proxyUrl);
  explicit ProxyThrough(const FakeWeb& web);
  ~ProxyThrough();
  ProxyThrough(const ProxyThrough&) = delete;
  ProxyThrough& operator=(const ProxyThrough&) = delete;

 private:
  QByteArray oldHttp_, oldHttps_, oldNoProxy_;
};

// Points http_proxy (and https_proxy) at a dead port while it lives: the
// server, or the way to it, is down.
class ProxyToNowhere : public ProxyThrough {
 public:
  ProxyToNowhere();
};

}  // namespace testsupport
