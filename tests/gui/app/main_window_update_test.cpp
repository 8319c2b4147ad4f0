#include "app/main_window.h"
#include "dialogs/agreement_memory.h"
#include "platform/process/locations.h"

#include "tests/support/fake_web.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/offer_answer.h"
#include "tests/support/qt_printers.h"

#include <QAction>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

using testsupport::FakeResponse;

// The agreements are accepted, so loading goes straight to the update check.
class MainWindowUpdate : public ::testing::Test {
 protected:
  void SetUp() override {
    dialogs::RememberAcceptance(dialogs::Agreement::Terms);
    dialogs::RememberAcceptance(dialogs::Agreement::License);
  }

  void ServeUpdatePage(const QByteArray& body) {
    const QUrl address(platform::UpdatePageAddress());
    web.Serve(address.host() + address.path(), FakeResponse::Page(body));
  }

  testsupport::FakeWeb web;
  testsupport::ProxyThrough proxy{web};
  testsupport::MessageBoxRecorder messages;
  frmMainForm window;
};

TEST_F(MainWindowUpdate, LoadingOffersAnotherVersionBeforeTheWindowIsShownAndHelpUpdateAgain) {
  ServeUpdatePage("<p>Version: 2.2.4</p>");
  std::vector<bool> windowShownDuringOffer;
  testsupport::OfferAnswerer person(
      [&](frmVersionUpdate&) { windowShownDuringOffer.push_back(window.isVisible()); });

  window.Form_Load();
  EXPECT_EQ(person.answered(), 1);
  window.show();
  window.mnuHelpUpdate->trigger();

  EXPECT_EQ(person.answered(), 2);
  EXPECT_EQ(windowShownDuringOffer, (std::vector<bool>{false, true}));
  EXPECT_EQ(web.RequestedUrls(), std::vector<QString>(2, platform::UpdatePageAddress()));
  EXPECT_TRUE(messages.shown().empty());
  EXPECT_TRUE(window.isVisible());
}

TEST_F(MainWindowUpdate, LoadingWithTheNewestVersionOffersNothing) {
  ServeUpdatePage("<p>Version: 2.2.3</p>");
  testsupport::OfferAnswerer person;

  window.Form_Load();

  EXPECT_EQ(web.RequestedUrls(), std::vector<QString>{platform::UpdatePageAddress()});
  EXPECT_EQ(person.answered(), 0);
  EXPECT_TRUE(messages.shown().empty());
}

}  // namespace
