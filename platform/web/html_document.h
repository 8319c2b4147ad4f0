#pragma once

// The HTML document object: a fresh object creates a document from an
// address, which then loads on the UI thread's event loop while events run.

#include <QByteArray>
#include <QString>

#include <memory>

namespace platform {

struct PageLoad;

// How a load failed, where it did.
enum class LoadError {
  None,
  HostNotFound,
  ConnectionRefused,
  ConnectionLost,  // closed or reset before the answer was whole
  TooManyRedirects,
  Tls,
  Offline,
  TooLarge,  // cut at HtmlDocument::kMaxBodyBytes
  Undecodable,  // the answer came, but its compressed body could not be unpacked
  Other,     // see LoadStatus::errorText
};

// What is known of a load so far.
struct LoadStatus {
  int httpStatus = 0;  // the final answer's status; 0 before one has arrived
  LoadError error = LoadError::None;
  QString errorText;   // the network library's words for the failure
  bool whole = false;  // the load ended without failure, its body complete
  QByteArray retryAfter = {};  // the final answer's Retry-After header; empty when it has none
};

// What a document loads through.
enum class PageAccess {
  Shared,  // the one network access, with the user's disk cache and cookie store
  Fresh,   // an access of the page's own: nothing cached, cookies that end with the page
};

// An element of a document; innerText reads what has arrived so far.
class HtmlElement {
 public:
  explicit HtmlElement(std::shared_ptr<const PageLoad> load) : load_(std::move(load)) {}
  QString innerText() const;

 private:
  std::shared_ptr<const PageLoad> load_;
};

class HtmlDocument {
 public:
  // A blank document: complete, with an empty text.
  HtmlDocument();
  ~HtmlDocument();
  HtmlDocument(const HtmlDocument&) = delete;
  HtmlDocument& operator=(const HtmlDocument&) = delete;

  // A new document loading `url` (http or https; redirects followed; the
  // system proxy honoured). `options` is not used. A load that fails outright
  // (no host, refused, TLS failure, offline) completes at once, empty, and
  // its loadStatus() says why.
  std::shared_ptr<HtmlDocument> createDocumentFromUrl(const QString& url, const QString& options,
                                                      PageAccess access = PageAccess::Shared);

  // "loading" until the load ends, then "complete".
  QString readyState() const;

  // The root element, live: its text grows as the page arrives.
  HtmlElement documentElement() const;

  // Status, failure and completeness of the load, as far as it has come.
  LoadStatus loadStatus() const;

  // The markup as far as it has come, unpacked but not decoded.
  QByteArray markup() const;

  // Reading stops at this size; the page is used as far as it was read.
  static constexpr qsizetype kMaxBodyBytes = 16 * 1024 * 1024;

 private:
  class Loader;
  std::shared_ptr<PageLoad> load_;
  std::unique_ptr<Loader> loader_;
};

}  // namespace platform
