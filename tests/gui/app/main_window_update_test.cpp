#include "app/main_window.h"
#include "dialogs/agreement_memory.h"
#include "platform/process/locations.h"

#include "tests/support/fake_web.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/named_child.h"
#include "tests/support/offer_answer.h"
#include "tests/support/qt_printers.h"

#include <QAction>
#include <QLabel>
#include <QStatusBar>

#include <gtest/gtest.h>

#include <optional>

namespace {

using testsupport::Action;
using testsupport::FakeResponse;

// What the last update check found, in the status bar.
QLabel* UpdateStatus(const frmMainForm& main) {
  return testsupport::NamedChild<QLabel>(main, "updateStatusLabel");
}

// The agreements are accepted, so loading goes straight to the update check.
class MainWindowUpdate : public ::testing::Test {
 protected:
  void SetUp() override {
    dialogs::RememberAcceptance(dialogs::Agreement::Terms);
    dialogs::RememberAcceptance(dialogs::Agreement::License);
  }

  void ServeUpdatePage(FakeResponse page) {
    web.Serve(testsupport::RouteOf(platform::UpdatePageAddress()), std::move(page));
  }

  testsupport::FakeWeb web;
  testsupport::ProxyThrough proxy{web};
  testsupport::MessageBoxRecorder messages;
  frmMainForm window;
};

TEST_F(MainWindowUpdate, LoadingOffersAnotherVersionBeforeTheWindowIsShownAndHelpUpdateAgain) {
  ServeUpdatePage(FakeResponse::Page("<p>Version: 2.2.4</p>"));
  std::vector<bool> windowShownDuringOffer;
  testsupport::OfferAnswerer person(
      [&](frmVersionUpdate&) { windowShownDuringOffer.push_back(window.isVisible()); });

  window.Load();
  EXPECT_EQ(person.answered(), 1);
  window.show();
  Action(window, "updateAction")->trigger();

  EXPECT_EQ(person.answered(), 2);
  EXPECT_EQ(windowShownDuringOffer, (std::vector<bool>{false, true}));
  EXPECT_EQ(web.RequestedUrls(), std::vector<QString>(2, platform::UpdatePageAddress()));
  EXPECT_TRUE(messages.shown().empty());
  EXPECT_TRUE(window.isVisible());
}

TEST_F(MainWindowUpdate, LoadingWithTheNewestVersionOffersNothing) {
  ServeUpdatePage(FakeResponse::Page("<p>Version: 2.2.3</p>"));
  testsupport::OfferAnswerer person;

  window.Load();

  EXPECT_EQ(web.RequestedUrls(), std::vector<QString>{platform::UpdatePageAddress()});
  EXPECT_EQ(person.answered(), 0);
  EXPECT_TRUE(messages.shown().empty());
}

// Each check leaves one line in the status bar, at start and from Help, Update, and no message box.
TEST_F(MainWindowUpdate, TheStatusBarSaysWhatEachCheckFound) {
  ServeUpdatePage(FakeResponse::Page("<p>Version: 2.2.4</p>"));
  testsupport::OfferAnswerer person;
  window.Load();
  window.show();
  ASSERT_EQ(UpdateStatus(window)->parentWidget(), window.statusBar());
  EXPECT_TRUE(UpdateStatus(window)->isVisible());
  EXPECT_EQ(UpdateStatus(window)->text(), "Rankscout 2.2.4 is available.");

  const struct {
    const char* what;
    std::optional<FakeResponse> page;  // none: the server is down
    QString line;
  } checks[] = {
      {"the newest version", FakeResponse::Page("<p>Version: 2.2.3</p>"), "Rankscout 2.2.3 is up to date."},
      {"a page not found", FakeResponse::Status(404, "Not Found", "Not Found"),
       "The update server did not name a version."},
      {"the server down", std::nullopt, "The update server could not be reached."},
      {"another version again", FakeResponse::Page("<p>Version: 2.2.4</p>"), "Rankscout 2.2.4 is available."},
  };
  for (const auto& check : checks) {
    std::optional<testsupport::ProxyToNowhere> serverDown;
    if (check.page) ServeUpdatePage(*check.page);
    else serverDown.emplace();
    Action(window, "updateAction")->trigger();
    EXPECT_EQ(UpdateStatus(window)->text(), check.line) << check.what;
  }
  EXPECT_EQ(person.answered(), 2);
  EXPECT_TRUE(messages.shown().empty());
}

// The window a package build makes leaves updates to the package manager, at
// start and from Help, Update.
TEST_F(MainWindowUpdate, APackageBuildsWindowNeverAsksTheUpdateServer) {
  ServeUpdatePage(FakeResponse::Page("<p>Version: 2.2.4</p>"));
  testsupport::OfferAnswerer person;
  frmMainForm packaged(update::UpdateSource::SystemPackages);

  packaged.Load();
  EXPECT_EQ(UpdateStatus(packaged)->text(), "Updates come with the system's packages.");
  UpdateStatus(packaged)->clear();
  Action(packaged, "updateAction")->trigger();

  EXPECT_EQ(UpdateStatus(packaged)->text(), "Updates come with the system's packages.");
  EXPECT_TRUE(web.RequestedUrls().empty());
  EXPECT_EQ(person.answered(), 0);
  EXPECT_TRUE(messages.shown().empty());
}

}  // namespace
