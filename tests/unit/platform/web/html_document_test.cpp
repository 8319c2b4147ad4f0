/*
 * Drives HtmlDocument loads end to end against FakeWeb, which answers with the responses each test
 * registers through Serve and records every request it receives. Loads go through web's proxy.
 * Cases that must bypass it unset http_proxy and afterwards put web.ProxyUrl() back. A test opens
 * a document with OpenDocument, waits with WaitUntilComplete for it to finish within a timeout,
 * then checks the element's innerText, the LoadStatus and the requests the web saw. The fixture
 * clears the page cache and cookie store before each test. Loads that never finish are released
 * through GiveUp, which also waits for their connections to close.
 */
#include "platform/process/event_wait.h"
#include "platform/process/locations.h"
#include "platform/web/connected_state.h"
#include "platform/web/cookie_store.h"
#include "platform/web/html_document.h"
#include "platform/web/network_access.h"
#include "platform/web/page_disk_cache.h"
#include "tests/support/document_wait.h"
#include "tests/support/fake_web.h"
#include "tests/support/qt_printers.h"
#include "tests/support/run_events.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QTcpServer>

#include <gtest/gtest.h>

namespace {

using platform::HtmlDocument;
using testsupport::FakeResponse;
using testsupport::FakeWeb;

using testsupport::OpenDocument;
using testsupport::WaitUntilComplete;

// Each test starts with nothing in the process's page cache and cookie store.
class HtmlDocumentLoad : public ::testing::Test {
 protected:
  // Without this, a page cached by an earlier test would be served with no request at all, and the
  // request counts checked below would be off.
  void SetUp() override { platform::EmptyCacheAndCookies(); }

  // Gives up on a document still loading: its connection closes, so the
  // network library has ended the load before the test does.
  void GiveUp(std::shared_ptr<HtmlDocument>& document) {
    // Dropping this reference is what ends the document's load.
    document.reset();
    // Events are run rather than slept through, so the close can be seen. The 10 s deadline makes
    // a stuck connection fail the expectation instead of hanging the test.
    EXPECT_TRUE(testsupport::RunEventsUntil([this] { return web.OpenConnections() == 0; },
                                            QDeadlineTimer(std::chrono::seconds(10))));
  }

  // Declared before proxy, so it is built first and destroyed last; proxy is constructed from it.
  FakeWeb web;
  testsupport::ProxyThrough proxy{web};
};

TEST_F(HtmlDocumentLoad, APageLoadsThroughTheProxyAndCompletes) {
  web.Serve("www.engine.test/search?q=rank+scout",
            FakeResponse::Page("<html><body><h1>Results</h1><p>www.site.example</p></body></html>"));
  const auto document = OpenDocument("http://www.engine.test/search?q=rank+scout");
  // Checked right after opening: the load has only begun, so it must still read loading.
  EXPECT_EQ(document->readyState(), "loading");
  ASSERT_TRUE(WaitUntilComplete(*document, 10000));
  // The h1 and the p are blocks, so their texts are joined by a blank line, giving the \n\n.
  EXPECT_EQ(document->documentElement().innerText(), "Results\n\nwww.site.example");
  // Exactly one request: the load makes no extra fetches, and the query string reaches the server
  // as written.
  ASSERT_EQ(web.requests().size(), 1u);
  EXPECT_EQ(web.requests()[0].method, "GET");
  EXPECT_EQ(web.requests()[0].url, "http://www.engine.test/search?q=rank+scout");
}

TEST_F(HtmlDocumentLoad, RedirectsAreFollowedToTheirEnd) {
  web.Serve("a.test/start", FakeResponse::Redirect("http://b.test/next"));
  web.Serve("b.test/next", FakeResponse::Redirect("/final", 301));
  web.Serve("b.test/final", FakeResponse::Page("<p>arrived</p>"));
  const auto document = OpenDocument("http://a.test/start");
  ASSERT_TRUE(WaitUntilComplete(*document, 10000));
  EXPECT_EQ(document->documentElement().innerText(), "arrived");
  // Each hop counts once here, even if it was sent again on a new connection.
  EXPECT_EQ(web.RequestedUrlsWithoutResends(),
            (std::vector<QString>{"http://a.test/start", "http://b.test/next", "http://b.test/final"}));
}

TEST_F(HtmlDocumentLoad, ARedirectLoopEndsAtItsBound) {
  web.Serve("loop.test/a", FakeResponse::Redirect("http://loop.test/b"));
  web.Serve("loop.test/b", FakeResponse::Redirect("http://loop.test/a"));
  const auto document = OpenDocument("http://loop.test/a");
  // The load must still reach complete even though it never arrives at a page.
  EXPECT_TRUE(WaitUntilComplete(*document, 10000));
  // One first request plus kMaxRedirects followed hops. If the bound were 3, the web would see a,
  // b, a, b: four requests.
  EXPECT_EQ(web.RequestedUrlsWithoutResends().size(), size_t(platform::kMaxRedirects + 1));
}

TEST_F(HtmlDocumentLoad, CookiesAreStoredOnDiskAndSentAgain) {
  web.Serve("www.engine.test/first",
            FakeResponse::Page("<p>one</p>")
                .WithHeader("Set-Cookie", "kept=yes; Max-Age=3600; Path=/")
                .WithHeader("Set-Cookie", "session=abc; Path=/"));
  web.Serve("www.engine.test/second", FakeResponse::Page("<p>two</p>"));
  // Each load is waited for in full before the next starts, so the second request is sent after
  // the first answer's cookies are stored.
  ASSERT_TRUE(WaitUntilComplete(*OpenDocument("http://www.engine.test/first"), 10000));
  ASSERT_TRUE(WaitUntilComplete(*OpenDocument("http://www.engine.test/second"), 10000));
  ASSERT_EQ(web.requests().size(), 2u);
  // Both cookies were set at Path=/, so both match /second.
  const QByteArray sent = web.requests()[1].Header("Cookie");
  EXPECT_TRUE(sent.contains("kept=yes")) << sent.constData();
  EXPECT_TRUE(sent.contains("session=abc")) << sent.constData();
  // The cookie with an expiry survives the process: a fresh store reads it back.
  platform::PersistentCookieJar reread(platform::CookieStore().folder());
  const QList<QNetworkCookie> kept = reread.Cookies();
  // Only one cookie comes back: session has no Max-Age, so it is not written to disk.
  ASSERT_EQ(kept.size(), 1);
  EXPECT_EQ(kept[0].name(), "kept");
}

TEST_F(HtmlDocumentLoad, AFreshPageInTheDiskCacheIsServedFromItUntilItsEntryIsDeleted) {
  web.Serve("www.engine.test/kept",
            FakeResponse::Page("<p>kept page</p>").WithHeader("Cache-Control", "max-age=3600"));
  // max-age=3600 keeps the entry fresh for an hour, so the next open is answered from the disk
  // cache.
  ASSERT_TRUE(WaitUntilComplete(*OpenDocument("http://www.engine.test/kept"), 10000));
  const auto again = OpenDocument("http://www.engine.test/kept");
  ASSERT_TRUE(WaitUntilComplete(*again, 10000));
  EXPECT_EQ(again->documentElement().innerText(), "kept page");
  // Still one request: the second load never reached the server.
  EXPECT_EQ(web.requests().size(), 1u);

  // Removing the entry by URL sends the next open back to the network, which makes the second
  // request.
  ASSERT_TRUE(platform::UrlDiskCache().remove(QUrl("http://www.engine.test/kept")));
  ASSERT_TRUE(WaitUntilComplete(*OpenDocument("http://www.engine.test/kept"), 10000));
  EXPECT_EQ(web.requests().size(), 2u);
}

TEST_F(HtmlDocumentLoad, AFreshAccessCachesNothingAndItsCookiesEndWithThePage) {
  web.Serve("www.engine.test/login", FakeResponse::Redirect("http://www.engine.test/kept")
                                         .WithHeader("Set-Cookie", "kept=yes; Max-Age=3600; Path=/"));
  web.Serve("www.engine.test/kept",
            FakeResponse::Page("<p>kept page</p>").WithHeader("Cache-Control", "max-age=3600"));
  // Two Fresh loads in a row. If the first load's cookie or cache entry carried over, the second
  // would send the cookie or skip a request.
  for (int load = 0; load < 2; ++load) {
    // The login answer redirects to kept, so each load makes two requests.
    const auto document = OpenDocument("http://www.engine.test/login", platform::PageAccess::Fresh);
    ASSERT_TRUE(WaitUntilComplete(*document, 10000));
    EXPECT_EQ(document->documentElement().innerText(), "kept page");
  }
  // Each load asked anew; within one, the redirect carried the cookie its
  // first answer set; the next load began without it.
  // A request Qt sent again on a fresh connection counts once.
  std::vector<const testsupport::FakeRequest*> asked;
  // A resend appears as a neighbour with the same url, so consecutive duplicates are collapsed
  // into one.
  for (const testsupport::FakeRequest& request : web.requests())
    if (asked.empty() || asked.back()->url != request.url) asked.push_back(&request);
  std::vector<QString> urls;
  for (const testsupport::FakeRequest* request : asked) urls.push_back(request->url);
  ASSERT_EQ(urls, (std::vector<QString>{"http://www.engine.test/login", "http://www.engine.test/kept",
                                        "http://www.engine.test/login", "http://www.engine.test/kept"}));
  EXPECT_EQ(asked[0]->Header("Cookie"), "");
  EXPECT_EQ(asked[1]->Header("Cookie"), "kept=yes");
  EXPECT_EQ(asked[2]->Header("Cookie"), "");
  // The user's cache and cookie store never saw them.
  EXPECT_TRUE(platform::UrlDiskCache().EntryFiles().isEmpty());
  EXPECT_TRUE(platform::CookieStore().Cookies().isEmpty());
  EXPECT_TRUE(QDir(platform::CookieStore().folder()).entryList(QDir::Files).isEmpty());

  // The shared access still keeps both, as before.
  ASSERT_TRUE(WaitUntilComplete(*OpenDocument("http://www.engine.test/login"), 10000));
  EXPECT_FALSE(platform::UrlDiskCache().EntryFiles().isEmpty());
  // One cookie for the host, kept, set by the login redirect with a Max-Age.
  EXPECT_EQ(platform::CookieStore().cookiesForUrl(QUrl("http://www.engine.test/")).size(), 1);
}

TEST_F(HtmlDocumentLoad, AStalledBodyStaysLoadingAndGivesWhatArrived) {
  const QByteArray page = "<html><body><p>first half www.site.example</p><p>second half</p></body></html>";
  // The page is sent only up to the start of the second paragraph, and the rest never comes.
  web.Serve("stall.test/", FakeResponse::Stalled(page, page.indexOf("<p>second")));
  auto document = OpenDocument("http://stall.test/");
  // A short wait: the load is expected to still be loading, so waiting longer would only slow the
  // test.
  EXPECT_FALSE(WaitUntilComplete(*document, 1500));
  // What has arrived is already readable while the load is still under way.
  EXPECT_EQ(document->documentElement().innerText(), "first half www.site.example");
  // The load never ends by itself, so the test ends it.
  GiveUp(document);
}

TEST_F(HtmlDocumentLoad, ASilentServerIsWaitedFor) {
  web.Serve("silent.test/", FakeResponse::Silent());
  auto document = OpenDocument("http://silent.test/");
  EXPECT_FALSE(WaitUntilComplete(*document, 1500));
  // The request did go out; the silence is on the server's side.
  EXPECT_EQ(web.requests().size(), 1u);
  // No body arrived, so the text is empty.
  EXPECT_EQ(document->documentElement().innerText(), "");
  GiveUp(document);
}

TEST_F(HtmlDocumentLoad, ErrorPagesGiveTheirText) {
  web.Serve("err.test/missing", FakeResponse::Status(404, "Not Found", "<h1>No such page</h1>"));
  web.Serve("err.test/broken", FakeResponse::Status(500, "Internal Server Error", "<p>Server trouble</p>"));
  const auto missing = OpenDocument("http://err.test/missing");
  const auto broken = OpenDocument("http://err.test/broken");
  // Both loads run at once. An error status still completes, with its body as the document.
  ASSERT_TRUE(WaitUntilComplete(*missing, 10000));
  ASSERT_TRUE(WaitUntilComplete(*broken, 10000));
  EXPECT_EQ(missing->documentElement().innerText(), "No such page");
  EXPECT_EQ(broken->documentElement().innerText(), "Server trouble");
}

TEST_F(HtmlDocumentLoad, TheLoadStatusSaysHowTheLoadEnded) {
  using platform::LoadError;
  const QByteArray page = "<p>first half</p><p>second half</p>";
  web.Serve("ok.test/", FakeResponse::Page(page));
  web.Serve("missing.test/", FakeResponse::Status(404, "Not Found", "Not Found"));
  web.Serve("gateway.test/", FakeResponse::Status(502, "Bad Gateway", "<h1>Bad Gateway</h1>"));
  web.Serve("moved.test/", FakeResponse::Redirect("http://ok.test/"));
  web.Serve("moved.test/gone", FakeResponse::Redirect("http://missing.test/"));
  web.Serve("loop.test/", FakeResponse::Redirect("http://loop.test/"));
  // Stalled and Cut both stop at byte 10. The table expects the stalled load to stay loading and
  // the cut one to complete with ConnectionLost.
  web.Serve("stall.test/", FakeResponse::Stalled(page, 10));
  web.Serve("cut.test/", FakeResponse::Cut(page, 10));
  web.Serve("closed.test/", FakeResponse::Closed());
  // The two Bomb answers differ only in their last argument. Per the table, 0 gives a whole page
  // and 64 MiB gives Undecodable.
  web.Serve("gzip.test/", FakeResponse::Bomb("gzip", page, 0));
  web.Serve("bomb.test/", FakeResponse::Bomb("gzip", page, 64 * 1024 * 1024));
  web.Serve("badgzip.test/", FakeResponse::Page("not a gzip stream at all").WithHeader("Content-Encoding", "gzip"));

  const struct {
    const char* url;
    bool direct;  // past the proxy
    bool completes;
    int status;
    LoadError error;
    // Whether the body arrived in full and was decoded.
    bool whole;
  } cases[] = {
      {"http://ok.test/", false, true, 200, LoadError::None, true},
      {"http://missing.test/", false, true, 404, LoadError::None, true},
      {"http://gateway.test/", false, true, 502, LoadError::None, true},
      {"http://moved.test/", false, true, 200, LoadError::None, true},
      {"http://moved.test/gone", false, true, 404, LoadError::None, true},
      {"http://loop.test/", false, true, 302, LoadError::TooManyRedirects, false},
      {"http://stall.test/", false, false, 200, LoadError::None, false},
      {"http://cut.test/", false, true, 200, LoadError::ConnectionLost, false},
      {"http://closed.test/", false, true, 0, LoadError::ConnectionLost, false},
      {"http://gzip.test/", false, true, 200, LoadError::None, true},
      // A body that will not decompress is no answer, whatever its status.
      {"http://bomb.test/", false, true, 200, LoadError::Undecodable, false},
      {"http://badgzip.test/", false, true, 200, LoadError::Undecodable, false},
      {"https://secure.test/", false, true, 0, LoadError::Tls, false},
      {"http://nohost.invalid/", true, true, 0, LoadError::HostNotFound, false},
      {"ftp://files.test/", false, true, 0, LoadError::Other, false},
  };
  // Every case in the table is checked, with the url printed on failure.
  for (const auto& c : cases) {
    // A direct case goes past the proxy, so its host is looked up for real.
    if (c.direct) qunsetenv("http_proxy");
    const auto document = OpenDocument(QString::fromLatin1(c.url));
    // Cases that should not complete get 1 s: long enough to show they are still loading, without
    // slowing the table.
    EXPECT_EQ(WaitUntilComplete(*document, c.completes ? 10000 : 1000), c.completes) << c.url;
    const platform::LoadStatus status = document->loadStatus();
    EXPECT_EQ(status.httpStatus, c.status) << c.url;
    // errorText is printed so a wrong error shows its message.
    EXPECT_EQ(status.error, c.error) << c.url << " " << status.errorText.toStdString();
    EXPECT_EQ(status.whole, c.whole) << c.url;
    // For Other the enum value alone says nothing, so the text must be set.
    if (c.error == LoadError::Other) {
      EXPECT_FALSE(status.errorText.isEmpty()) << c.url;
    }
    // The checks above use EXPECT, which does not stop the loop, so http_proxy is always put back
    // before the next case.
    if (c.direct) qputenv("http_proxy", web.ProxyUrl().toLatin1());
  }
}

TEST_F(HtmlDocumentLoad, ARefusedConnectionIsToldApart) {
  // A refused connect needs a real local port rather than the proxy.
  qunsetenv("http_proxy");
  // Nothing listens on the port DeadPort gives, so the connect is refused rather than timed out.
  const auto document = OpenDocument(QStringLiteral("http://127.0.0.1:%1/").arg(testsupport::DeadPort()));
  ASSERT_TRUE(WaitUntilComplete(*document, 10000));
  EXPECT_EQ(document->loadStatus().error, platform::LoadError::ConnectionRefused);
  EXPECT_FALSE(document->loadStatus().whole);
}

TEST_F(HtmlDocumentLoad, TheCharsetOfTheHeaderDecodesTheBody) {
  // The charset in the Content-Type header decides how the high bytes are read. Read as UTF-8,
  // they would not give the expected text.
  web.Serve("enc.test/", FakeResponse::Page("<p>\x80 caf\xE9</p>", "text/html; charset=windows-1252"));
  const auto document = OpenDocument("http://enc.test/");
  ASSERT_TRUE(WaitUntilComplete(*document, 10000));
  EXPECT_EQ(document->documentElement().innerText(), QString::fromUtf8("€ café"));
}

TEST_F(HtmlDocumentLoad, BinaryContentGivesAnEmptyText) {
  // 4096 bytes of 0x01 under a non-text type: the document keeps no text from them.
  web.Serve("bin.test/logo", FakeResponse::Page(QByteArray(4096, '\x01'), "application/octet-stream"));
  const auto document = OpenDocument("http://bin.test/logo");
  ASSERT_TRUE(WaitUntilComplete(*document, 10000));
  EXPECT_EQ(document->documentElement().innerText(), "");
}

TEST_F(HtmlDocumentLoad, AHugeBodyIsReadUpToTheBound) {
  // 3 MiB past the bound, so the cap is reached well before the body ends.
  const QByteArray huge(HtmlDocument::kMaxBodyBytes + 3 * 1024 * 1024, 'x');
  web.Serve("huge.test/", FakeResponse::Page(huge, "text/plain"));
  const auto document = OpenDocument("http://huge.test/");
  // 30 s rather than the usual 10, since the body is this large.
  ASSERT_TRUE(WaitUntilComplete(*document, 30000));
  // Plain text is taken as it is, one character per x, so the text length equals the byte bound
  // exactly.
  EXPECT_EQ(document->documentElement().innerText().size(), HtmlDocument::kMaxBodyBytes);
  EXPECT_EQ(document->loadStatus().error, platform::LoadError::TooLarge);
  EXPECT_FALSE(document->loadStatus().whole);
}

TEST_F(HtmlDocumentLoad, OutrightFailuresCompleteAtOnceAndEmpty) {
  // A port nobody listens on: take a free one and close it again.
  QTcpServer probe;
  ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
  const quint16 closedPort = probe.serverPort();
  probe.close();
  web.Serve("closed.test/", FakeResponse::Closed());

  const struct {
    const char* what;
    QString url;
    bool direct;
  } failures[] = {
      {"connection refused", QStringLiteral("http://127.0.0.1:%1/").arg(closedPort), true},
      {"proxy closes the connection", QStringLiteral("http://closed.test/"), false},
      {"TLS handshake fails", QStringLiteral("https://secure.test/"), false},
      {"not a web address", QStringLiteral("ftp://files.test/"), false},
      {"empty address", QString(), false},
  };
  for (const auto& f : failures) {
    if (f.direct) qunsetenv("http_proxy");
    const auto document = OpenDocument(f.url);
    // Started after opening, so only the wait is timed.
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(WaitUntilComplete(*document, 4000)) << f.what;
    // Under 4 s is what shows the load failed at once rather than by timing out.
    EXPECT_LT(clock.elapsed(), 4000) << f.what;
    EXPECT_EQ(document->documentElement().innerText(), "") << f.what;
    // Restored in every iteration, since the EXPECTs above never leave the loop early.
    if (f.direct) qputenv("http_proxy", web.ProxyUrl().toLatin1());
  }
}

TEST_F(HtmlDocumentLoad, OfflineLoadsFailAtOnceWithoutARequest) {
  web.Serve("www.engine.test/", FakeResponse::Page("<p>page</p>"));
  // While offline, the document completes within OpenDocument, before any event is run.
  platform::SetOnline(false);
  const auto document = OpenDocument("http://www.engine.test/");
  // Complete without any wait: the load ended before it began.
  EXPECT_EQ(document->readyState(), "complete");
  EXPECT_EQ(document->documentElement().innerText(), "");
  EXPECT_EQ(document->loadStatus().error, platform::LoadError::Offline);

  platform::SetOnline(true);
  EXPECT_TRUE(WaitUntilComplete(*OpenDocument("http://www.engine.test/"), 10000));
  // One request: only the load made after going back online reached the server.
  EXPECT_EQ(web.requests().size(), 1u);
}

// No fixture here, so the cache and cookie store are not emptied first.
TEST(HtmlDocument, AReleasedDocumentEndsItsLoadAndItsElementStaysReadable) {
  FakeWeb web;
  testsupport::ProxyThrough proxy(web);
  const QByteArray page = "<p>arrived</p><p>never</p>";
  web.Serve("stall.test/", FakeResponse::Stalled(page, page.indexOf("<p>never")));
  // A fresh access goes with its document, its load in flight.
  for (const auto access : {platform::PageAccess::Shared, platform::PageAccess::Fresh}) {
    auto document = OpenDocument("http://stall.test/", access);
    ASSERT_FALSE(WaitUntilComplete(*document, 1000));
    // The element is taken out before its document is released.
    const platform::HtmlElement root = document->documentElement();
    document.reset();
    // Queued events run first, so whatever the release sets off has happened before the check.
    platform::PauseWithEvents(std::chrono::milliseconds(100));
    // The element still gives the text that had arrived before the release.
    EXPECT_EQ(root.innerText(), "arrived");
  }
}

}  // namespace
