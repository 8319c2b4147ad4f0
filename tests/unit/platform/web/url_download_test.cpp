#include "platform/web/network_access.h"
#include "platform/web/page_disk_cache.h"
#include "platform/web/url_download.h"
#include "tests/support/document_wait.h"
#include "tests/support/fake_web.h"
#include "tests/support/test_environment.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using testsupport::FakeResponse;

class UrlDownload : public ::testing::Test {
 protected:
  testsupport::FakeWeb web;
  testsupport::ProxyThrough proxy{web};
  const QString target = testsupport::TestRoot() + QStringLiteral("/Updater.exe");
};

TEST_F(UrlDownload, GoesThroughThePageLoadsNetworkAccessWithItsCookies) {
  web.Serve("updates.test/updateme.htm",
            FakeResponse::Page("<p>Version: 9.9.9</p>").WithHeader("Set-Cookie", "visit=1; Path=/"));
  web.Serve("updates.test/Updater.exe", FakeResponse::Page("new updater", "application/octet-stream"));
  ASSERT_TRUE(testsupport::WaitUntilComplete(*testsupport::OpenDocument("http://updates.test/updateme.htm"), 10000));

  ASSERT_TRUE(platform::DownloadNewestToFile(QStringLiteral("http://updates.test/Updater.exe"), target));
  EXPECT_EQ(testsupport::FileContents(target), "new updater");
  ASSERT_EQ(web.requests().size(), 2u);
  EXPECT_EQ(web.requests()[1].Header("Cookie"), "visit=1");
}

TEST_F(UrlDownload, TheNewestVersionNeitherComesFromNorFillsThePageCache) {
  web.Serve("updates.test/Updater.exe",
            FakeResponse::Page("new updater", "application/octet-stream").WithHeader("Cache-Control", "max-age=3600"));
  for (int i = 0; i < 2; ++i)
    ASSERT_TRUE(platform::DownloadNewestToFile(QStringLiteral("http://updates.test/Updater.exe"), target));
  EXPECT_EQ(web.requests().size(), 2u);
  EXPECT_TRUE(platform::UrlDiskCache().EntryFiles().isEmpty());
}

TEST_F(UrlDownload, AFailedDownloadLeavesTheFileAsItWas) {
  web.Serve("updates.test/Updater.exe", FakeResponse::Status(404, "Not Found", "<p>Not Found</p>"));
  testsupport::WriteFile(target, "old updater");
  EXPECT_EQ(platform::URLDownloadToFileA(nullptr, "http://updates.test/Updater.exe", QFile::encodeName(target).constData(),
                                         platform::BINDF_GETNEWESTVERSION, nullptr),
            platform::INET_E_RESOURCE_NOT_FOUND);
  EXPECT_EQ(testsupport::FileContents(target), "old updater");
}

}  // namespace
