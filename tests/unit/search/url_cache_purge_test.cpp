#include "platform/web/cookie_store.h"
#include "platform/web/network_access.h"
#include "platform/web/page_disk_cache.h"
#include "tests/support/document_wait.h"
#include "tests/support/fake_web.h"
#include "tests/support/fake_web_leftovers.h"

#include <QDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

using testsupport::FakeResponse;

void Load(const QString& url) { ASSERT_TRUE(testsupport::WaitUntilComplete(*testsupport::OpenDocument(url), 10000)); }

QStringList CookieFiles() { return QDir(platform::CookieStore().folder()).entryList(QDir::Files); }

class PurgeUrlCacheTest : public ::testing::Test {
 protected:
  testsupport::FakeWeb web;
  testsupport::ProxyThrough proxy{web};
};

// The page may be kept for an hour: only an emptied cache sends the next load to the server.
TEST_F(PurgeUrlCacheTest, TheNextPageLoadsFreshFromTheServerWithNoCookies) {
  web.Serve("www.engine.test/*",
            FakeResponse::Page("<p>results</p>")
                .WithHeader("Cache-Control", "max-age=3600")
                .WithHeader("Set-Cookie", "pref=1; Max-Age=3600; Path=/")
                .WithHeader("Set-Cookie", "sid=2; Path=/search"));
  Load("http://www.engine.test/search?q=one");
  // Someone else's cookie goes too: the purge empties the whole store.
  testsupport::StoreCookie("http://other.example/", "theirs=1; Max-Age=3600; Path=/");
  ASSERT_FALSE(platform::UrlDiskCache().EntryFiles().isEmpty());
  ASSERT_EQ(platform::CookieStore().cookiesForUrl(QUrl("http://www.engine.test/search")).size(), 2);
  ASSERT_FALSE(CookieFiles().isEmpty());

  platform::EmptyCacheAndCookies();

  EXPECT_TRUE(platform::UrlDiskCache().EntryFiles().isEmpty());
  EXPECT_TRUE(platform::CookieStore().Cookies().isEmpty());
  EXPECT_TRUE(CookieFiles().isEmpty());
  web.ClearRequests();
  Load("http://www.engine.test/search?q=one");
  ASSERT_EQ(web.requests().size(), 1u);
  EXPECT_EQ(web.requests()[0].Header("Cookie"), QByteArray());
}

// Nothing to empty is no failure; and the stores keep working afterwards.
TEST_F(PurgeUrlCacheTest, EmptyStoresStayUsable) {
  platform::EmptyCacheAndCookies();
  platform::EmptyCacheAndCookies();
  web.Serve("www.engine.test/*", FakeResponse::Page("<p>results</p>").WithHeader("Set-Cookie", "pref=1; Max-Age=3600"));

  Load("http://www.engine.test/first");
  Load("http://www.engine.test/second");

  EXPECT_FALSE(platform::UrlDiskCache().EntryFiles().isEmpty());
  ASSERT_EQ(web.requests().size(), 2u);
  EXPECT_EQ(web.requests()[1].Header("Cookie"), "pref=1");
  EXPECT_EQ(platform::PersistentCookieJar(platform::CookieStore().folder()).Cookies().size(), 1);
}

// While pages are purged as each ends, what they leave is held in memory: it
// serves as the disk would (the page from the cache, the cookie sent again),
// the purge empties it, and what is still held when that ends is written.
TEST_F(PurgeUrlCacheTest, WhilePagesArePurgedWhatTheyLeaveIsHeldInMemoryOnly) {
  platform::EmptyCacheAndCookies();
  web.Serve("www.engine.test/*", FakeResponse::Page("<p>results</p>")
                                     .WithHeader("Cache-Control", "max-age=3600")
                                     .WithHeader("Set-Cookie", "pref=1; Max-Age=3600; Path=/"));
  {
    platform::PurgedPages purged;
    Load("http://www.engine.test/search?q=one");
    Load("http://www.engine.test/search?q=one");
    Load("http://www.engine.test/search?q=two");
    EXPECT_TRUE(platform::UrlDiskCache().EntryFiles().isEmpty());
    EXPECT_TRUE(CookieFiles().isEmpty());
    ASSERT_EQ(web.RequestedUrlsWithoutResends(),
              (std::vector<QString>{"http://www.engine.test/search?q=one", "http://www.engine.test/search?q=two"}));
    EXPECT_EQ(web.requests().back().Header("Cookie"), "pref=1");

    platform::EmptyCacheAndCookies();
    EXPECT_EQ(platform::UrlDiskCache().HeldEntries(), 0);
    web.ClearRequests();
    Load("http://www.engine.test/search?q=one");
    ASSERT_EQ(web.RequestedUrlsWithoutResends(), std::vector<QString>{"http://www.engine.test/search?q=one"});
    EXPECT_EQ(web.requests().back().Header("Cookie"), QByteArray());
  }
  EXPECT_EQ(platform::UrlDiskCache().HeldEntries(), 0);
  EXPECT_EQ(platform::UrlDiskCache().EntryFiles().size(), 1);
  EXPECT_EQ(platform::PersistentCookieJar(platform::CookieStore().folder()).Cookies().size(), 1);
  platform::EmptyCacheAndCookies();
}

}  // namespace
