/*
 * Checks how the main window handles the two agreements: on a first load it shows both for
 * acceptance while the window is still hidden and remembers each, and once both are remembered the
 * Help items open them as plain windows. The fixture answers the update page request through a
 * fake web, so loading needs no network.
 */
#include "app/main_window.h"
#include "dialogs/agreement_memory.h"
#include "dialogs/agreement_window.h"
#include "platform/process/locations.h"
#include "tests/support/agreement_windows.h"
#include "tests/support/fake_web.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/named_child.h"
#include "update/update_check.h"

#include <QAction>

#include <gtest/gtest.h>

namespace {

using dialogs::Agreement;
using testsupport::AcceptBox;
using testsupport::Action;

// The update page the load asks for names this very version.
class MainWindowAgreements : public testsupport::AgreementFixture {
 protected:
  MainWindowAgreements() {
    web.Serve(testsupport::RouteOf(platform::UpdatePageAddress()),
              testsupport::FakeResponse::Page(update::OwnVersionLine().toUtf8()));
  }

  testsupport::FakeWeb web;
  // Declared after web because it is built from it, and members are constructed in declaration
  // order.
  testsupport::ProxyThrough proxy{web};
  frmMainForm window;
  testsupport::MessageBoxRecorder messages;
};

TEST_F(MainWindowAgreements, TheFirstLoadAsksForBothAgreementsBeforeItReturns) {
  int accepted = 0;
  // Runs for each agreement window shown and checks that the main window has not appeared yet.
  testsupport::AcceptBothWhenShown(accepted, [this](dialogs::AgreementWindow&) {
    EXPECT_FALSE(window.isVisible());
  });

  window.Load();

  EXPECT_EQ(accepted, 2);
  EXPECT_TRUE(dialogs::AcceptanceRemembered(Agreement::Terms));
  EXPECT_TRUE(dialogs::AcceptanceRemembered(Agreement::License));
}

TEST_F(MainWindowAgreements, HelpItemsShowTheAgreementWindowsNotModal) {
  dialogs::RememberAcceptance(Agreement::Terms);
  dialogs::RememberAcceptance(Agreement::License);
  window.Load();
  // With both acceptances remembered, loading opens no agreement window.
  EXPECT_EQ(dialogs::LoadedAgreement(Agreement::Terms), nullptr);

  Action(window, "disclaimerAction")->trigger();
  Action(window, "licenseAction")->trigger();

  for (auto agreement : {Agreement::Terms, Agreement::License}) {
    dialogs::AgreementWindow* shown = dialogs::LoadedAgreement(agreement);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_FALSE(shown->isModal());
    // Opened from Help, the accept box stays disabled.
    EXPECT_FALSE(AcceptBox(*shown).isEnabled());
  }
}

}  // namespace
