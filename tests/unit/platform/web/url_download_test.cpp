/*
 * Checks platform::DownloadToFile against a FakeWeb that records every request reaching it through
 * ProxyThrough. A page load opened first sets a cookie that the download must send, so downloads
 * share the page load's network access and cookies. A response marked cacheable is still fetched
 * from the server each time and leaves the page disk cache empty. A parameterised table maps each
 * way a server can answer to a Download result, and the target file is kept only for a complete
 * 2xx body. Any other scheme, an empty address or an offline process gives its own result and
 * makes no request at all.
 */
#include "platform/web/connected_state.h"
#include "platform/web/network_access.h"
#include "platform/web/page_disk_cache.h"
#include "platform/web/url_download.h"
#include "tests/support/document_wait.h"
#include "tests/support/fake_web.h"
#include "tests/support/test_environment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using platform::Download;
using testsupport::FakeResponse;

// Each test starts with nothing in the process's page cache and cookie store.
class UrlDownload : public ::testing::Test {
 protected:
  // Cookies and cache entries from an earlier test would otherwise be sent with the download or
  // counted by the cache check.
  void SetUp() override { platform::EmptyCacheAndCookies(); }

  testsupport::FakeWeb web;
  // Declared after web so it is built after web and destroyed before it, since it takes web by
  // reference.
  testsupport::ProxyThrough proxy{web};
  // The file-listing check in the parameterised test expects this to be the only file under
  // TestRoot.
  const QString target = testsupport::TestRoot() + QStringLiteral("/Updater.exe");
};

TEST_F(UrlDownload, GoesThroughThePageLoadsNetworkAccessWithItsCookies) {
  web.Serve("updates.test/updateme.htm",
            FakeResponse::Page("<p>Version: 9.9.9</p>").WithHeader("Set-Cookie", "visit=1; Path=/"));
  web.Serve("updates.test/Updater.exe", FakeResponse::Page("new updater", "application/octet-stream"));
  // The page must finish loading so that its Set-Cookie is stored before the download asks for the
  // file.
  ASSERT_TRUE(testsupport::WaitUntilComplete(*testsupport::OpenDocument("http://updates.test/updateme.htm"), 10000));

  ASSERT_EQ(platform::DownloadToFile(QStringLiteral("http://updates.test/Updater.exe"), target), Download::Written);
  EXPECT_EQ(testsupport::FileContents(target), "new updater");
  // Request 0 is the page and request 1 is the download; the cookie goes out as visit=1 without
  // its Path attribute.
  ASSERT_EQ(web.requests().size(), 2u);
  EXPECT_EQ(web.requests()[1].Header("Cookie"), "visit=1");
}

TEST_F(UrlDownload, AlwaysAsksTheServerAndLeavesThePageCacheAlone) {
  web.Serve("updates.test/Updater.exe",
            FakeResponse::Page("new updater", "application/octet-stream").WithHeader("Cache-Control", "max-age=3600"));
  // Both downloads must reach the server even though the first answer allows caching for 3600
  // seconds.
  for (int i = 0; i < 2; ++i)
    ASSERT_EQ(platform::DownloadToFile(QStringLiteral("http://updates.test/Updater.exe"), target), Download::Written);
  EXPECT_EQ(web.requests().size(), 2u);
  EXPECT_TRUE(platform::UrlDiskCache().EntryFiles().isEmpty());
}

struct Answer {
  const char* name;
  FakeResponse response;
  Download result;
};

// Lets gtest name a failing case by its label instead of printing the struct's bytes.
void PrintTo(const Answer& answer, std::ostream* os) { *os << answer.name; }

class UrlDownloadAnswers : public UrlDownload, public ::testing::WithParamInterface<Answer> {};

// An updater from an earlier update is in the way each time: a download that
// fails leaves nothing under the name, so nothing old or partial is taken for it.
TEST_P(UrlDownloadAnswers, CountOnlyAWholeBodyWithA2xxStatus) {
  web.Serve("updates.test/Updater.exe", GetParam().response);
  // Written before every case so a failed download cannot leave an older body that looks like
  // success.
  testsupport::WriteFile(target, "old updater");

  EXPECT_EQ(platform::DownloadToFile(QStringLiteral("http://updates.test/Updater.exe"), target), GetParam().result);

  const bool whole = GetParam().result == Download::Written;
  if (whole) {
    EXPECT_EQ(testsupport::FileContents(target), GetParam().response.body);
  }
  // Nothing else is left beside it, and after a failure not even the old file.
  EXPECT_EQ(QDir(testsupport::TestRoot()).entryList(QDir::Files),
            whole ? QStringList{QStringLiteral("Updater.exe")} : QStringList());
  // Asking for identity encoding means the bytes on disk are compared with the body exactly as
  // served.
  EXPECT_EQ(web.requests().at(0).Header("Accept-Encoding"), "identity");
}

// Twelve bytes repeated 20000 times gives a 240000-byte body, so the transfer spans many reads.
const QByteArray kUpdater = QByteArray("new updater ").repeated(20000);

// A length, a properly ended chunked body or slow pieces all give Written. Half the body (120000
// bytes) ended by the connection with no length cannot be told apart from a cut, so it is Failed,
// as are a body cut short of its stated length or its chunks and an empty body. 404 is the only
// status with its own result; 500 is Failed.
INSTANTIATE_TEST_SUITE_P(
    Cases, UrlDownloadAnswers,
    ::testing::Values(
        Answer{"WithItsLength", FakeResponse::Page(kUpdater, "application/octet-stream"), Download::Written},
        Answer{"InChunksThatEndProperly",
               FakeResponse::Page(kUpdater, "application/octet-stream").WithFraming(FakeResponse::Framing::Chunked),
               Download::Written},
        Answer{"InSlowPieces", FakeResponse::Slow(kUpdater, 4, 50), Download::Written},
        Answer{"EndedByTheConnectionWithoutALength",
               FakeResponse::Page(kUpdater.left(kUpdater.size() / 2), "application/octet-stream")
                   .WithFraming(FakeResponse::Framing::None),
               Download::Failed},
        Answer{"CutShortOfItsLength", FakeResponse::Cut(kUpdater, kUpdater.size() / 2),
               Download::Failed},
        Answer{"ChunksBrokenOff",
               FakeResponse::Cut(kUpdater, kUpdater.size() / 2).WithFraming(FakeResponse::Framing::Chunked),
               Download::Failed},
        Answer{"EmptyBody", FakeResponse::Page({}, "application/octet-stream"), Download::Failed},
        Answer{"NotFound", FakeResponse::Status(404, "Not Found", "<p>Not Found</p>"),
               Download::NotFound},
        Answer{"ServerError", FakeResponse::Status(500, "Internal Server Error", "<p>Server Error</p>"),
               Download::Failed}),
    [](const auto& info) { return std::string(info.param.name); });

// Nothing is asked of the network, and whatever is under the name stays.
TEST_F(UrlDownload, NeitherAnotherSchemeNorAnOfflineProcessReachesTheNetwork) {
  web.Serve("updates.test/Updater.exe", FakeResponse::Page("new updater", "application/octet-stream"));
  // Written first so the end of the test can show that refused downloads leave the existing file
  // untouched.
  testsupport::WriteFile(target, "old updater");

  EXPECT_EQ(platform::DownloadToFile(QStringLiteral("ftp://updates.test/Updater.exe"), target),
            Download::NotWebAddress);
  EXPECT_EQ(platform::DownloadToFile(QString(), target), Download::NotWebAddress);
  // The fixture does not reset the online state, so it is switched back on right after use to keep
  // later tests online.
  platform::SetOnline(false);
  EXPECT_EQ(platform::DownloadToFile(QStringLiteral("http://updates.test/Updater.exe"), target), Download::Offline);
  platform::SetOnline(true);

  EXPECT_TRUE(web.requests().empty());
  EXPECT_EQ(testsupport::FileContents(target), "old updater");
}

}  // namespace
