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

// The status bar says only what is news: another version, or why the check
// failed. Help, Update answers every time, in a message unless the offer itself answered.
TEST_F(MainWindowUpdate, TheStatusBarSaysWhatEachCheckFound) {
  ServeUpdatePage(FakeResponse::Page("<p>Version: 2.2.3</p>"));
  testsupport::OfferAnswerer person;
  window.Load();
  window.show();
  ASSERT_EQ(UpdateStatus(window)->parentWidget(), window.statusBar());
  EXPECT_EQ(UpdateStatus(window)->text(), "");
  EXPECT_TRUE(messages.shown().empty());

  const struct {
    const char* what;
    std::optional<FakeResponse> page;  // none: the server is down
    QString line;                      // in the status bar
    QString message;                   // empty: the offer answered
    platform::MsgBoxIcon icon;
  } checks[] = {
      {"the newest version", FakeResponse::Page("<p>Version: 2.2.3</p>"), "", "Rankscout 2.2.3 is up to date.",
       platform::MsgBoxIcon::Information},
      {"a page not found", FakeResponse::Status(404, "Not Found", "Not Found"),
       "Could not check for updates: the update server did not name a version.",
       "Could not check for updates: the update server did not name a version.", platform::MsgBoxIcon::Warning},
      {"the server down", std::nullopt, "Could not check for updates: the update server could not be reached.",
       "Could not check for updates: the update server could not be reached.", platform::MsgBoxIcon::Warning},
      {"another version", FakeResponse::Page("<p>Version: 2.2.4</p>"), "Rankscout 2.2.4 is available.", "",
       platform::MsgBoxIcon::Information},
  };
  for (const auto& check : checks) {
    std::optional<testsupport::ProxyToNowhere> serverDown;
    if (check.page) ServeUpdatePage(*check.page);
    else serverDown.emplace();
    const std::size_t before = messages.shown().size();
    Action(window, "updateAction")->trigger();
    EXPECT_EQ(UpdateStatus(window)->text(), check.line) << check.what;
    if (check.message.isEmpty()) {
      EXPECT_EQ(messages.shown().size(), before) << check.what;
      continue;
    }
    ASSERT_EQ(messages.shown().size(), before + 1) << check.what;
    EXPECT_EQ(messages.shown().back().prompt, check.message);
    EXPECT_EQ(messages.shown().back().icon, check.icon) << check.what;
  }
  EXPECT_EQ(person.answered(), 1);
}

// At start a failed check says why in the status bar, and no message stops the start.
TEST_F(MainWindowUpdate, AFailedCheckAtStartSaysWhyInTheStatusBarOnly) {
  testsupport::ProxyToNowhere serverDown;
  window.Load();
  EXPECT_EQ(UpdateStatus(window)->text(), "Could not check for updates: the update server could not be reached.");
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
  // Help, Update answers in a message.
  EXPECT_EQ(messages.prompts(), std::vector<QString>{"Updates come with the system's packages."});
}

}  // namespace
