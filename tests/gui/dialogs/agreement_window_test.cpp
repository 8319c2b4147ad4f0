/*
 * Checks the two agreement windows, Terms and License. For each it checks the caption, the client
 * size and control places in twips, the tab order from the accept box and the lines of the text
 * list. Once both acceptances are remembered, as in a later run, the box is shown ticked and
 * disabled. Every way out then closes only the window: no end of program, no message. Without a
 * remembered acceptance, Exit ends the program and Continue unticked is refused with a prompt.
 * Continue ticked emits Accepted without storing the acceptance. ShowAgreement returns the loaded
 * window for an agreement, and LoadedAgreement is null once that window has closed, so the next
 * show builds a new one.
 */
#include "dialogs/agreement_memory.h"
#include "dialogs/agreement_window.h"
#include "platform/ui/window_measures.h"
#include "tests/support/agreement_windows.h"
#include "tests/support/end_program_recorder.h"
#include "tests/support/message_box_recorder.h"

#include <QListWidget>
#include <QSignalSpy>

#include <QTest>

#include <gtest/gtest.h>

namespace {

using dialogs::Agreement;
using testsupport::Button;
using testsupport::AcceptBox;

// What one agreement window should look like. The widths are in twips and the list's height is
// shared by both windows.
struct Look {
  Agreement agreement;
  const char* objectName;
  const char* caption;
  const char* checkCaption;
  int clientWidth;
  int listWidth;
  const char* firstLine;
  int lines;  // 0 where the wording fixes no count
};
// Makes gtest print a Look by its object name instead of its raw bytes.
void PrintTo(const Look& look, std::ostream* out) { *out << look.objectName; }

class AgreementLookTest : public testsupport::AgreementFixture,
                          public testing::WithParamInterface<Look> {};

TEST_P(AgreementLookTest, ShowsItsOwnCaptionTextAndControls) {
  const Look look = GetParam();
  dialogs::AgreementWindow* window = dialogs::ShowAgreement(look.agreement);

  EXPECT_EQ(window->objectName(), look.objectName);
  EXPECT_EQ(window->windowTitle(), look.caption);
  // QWidget::size is the client size without the frame: a width that differs per window, and 6345
  // twips high for both.
  EXPECT_EQ(window->size(), platform::TwipsSize(look.clientWidth, 6345));
  EXPECT_FALSE(window->isModal());
  EXPECT_EQ(AcceptBox(*window).text(), look.checkCaption);
  // The accept box stands in the same place in both windows.
  EXPECT_EQ(AcceptBox(*window).geometry(), platform::TwipsRect(1920, 5760, 1695, 375));
  EXPECT_EQ(Button(*window, "continueButton").text(), "Continue");
  EXPECT_EQ(Button(*window, "exitButton").text(), "Exit");
  EXPECT_EQ(Button(*window, "exitButton").geometry(), platform::TwipsRect(6480, 5760, 1455, 375));
  // The focus chain runs from the accept box to Continue to Exit.
  EXPECT_EQ(AcceptBox(*window).nextInFocusChain(), &Button(*window, "continueButton"));
  EXPECT_EQ(Button(*window, "continueButton").nextInFocusChain(), &Button(*window, "exitButton"));

  auto* list = window->findChild<QListWidget*>(QStringLiteral("agreementText"));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->parentWidget()->objectName(), "textFrame");
  // The list's geometry is relative to textFrame, its parent, not to the window.
  EXPECT_EQ(list->geometry(), platform::TwipsRect(120, 120, look.listWidth, 5100));
  ASSERT_GT(list->count(), 0);
  // Only the License wording fixes a line count, 164; the Terms entry gives 0 and its count is not
  // checked.
  if (look.lines != 0) {
    EXPECT_EQ(list->count(), look.lines);
  }
  EXPECT_EQ(list->item(0)->text(), look.firstLine);
}

INSTANTIATE_TEST_SUITE_P(
    BothWindows, AgreementLookTest,
    testing::Values(Look{Agreement::Terms, "frmDisclaimer",
                         "Rankscout Terms, Conditions, and Disclaimer", "Accept Conditions", 9915,
                         9495, "Terms and Conditions:", 0},
                    Look{Agreement::License, "frmLicense", "Rankscout License Agreement",
                         "Accept License", 9855, 9255, "RANKSCOUT END-USER LICENSE AGREEMENT",
                         164}),
    [](const testing::TestParamInfo<Look>& info) {
      // The object name becomes the suffix, so the cases read .../frmDisclaimer and
      // .../frmLicense.
      return std::string(info.param.objectName);
    });

using TermsTextTest = testsupport::AgreementFixture;

TEST_F(TermsTextTest, HasBothHeadings) {
  dialogs::AgreementWindow* window = dialogs::ShowAgreement(Agreement::Terms);
  auto* list = window->findChild<QListWidget*>(QStringLiteral("agreementText"));
  ASSERT_NE(list, nullptr);
  // Exactly one line reads "Disclaimer:"; together with the first line, "Terms and Conditions:",
  // these are the two headings.
  EXPECT_EQ(list->findItems(QStringLiteral("Disclaimer:"), Qt::MatchExactly).size(), 1);
}

// Opening from Help in a later run: every way out just closes the window.
struct LaterRunClose {
  const char* name;
  Agreement agreement;
  // Compared as text: only "close" uses the close box, and any other value names a button to
  // click.
  const char* how;  // a button's name, or "close" for the close box
};
void PrintTo(const LaterRunClose& c, std::ostream* out) { *out << c.name; }

class LaterRunTest : public testsupport::AgreementFixture,
                     public testing::WithParamInterface<LaterRunClose> {
 protected:
  testsupport::MessageBoxRecorder messages;
  testsupport::EndProgramRecorder ending;
};

TEST_P(LaterRunTest, ShowsTheBoxTickedAndGreyedAndClosesOnlyTheWindow) {
  const LaterRunClose c = GetParam();
  // Both acceptances are remembered whichever window is opened, as after a completed first start.
  dialogs::RememberAcceptance(Agreement::Terms);
  dialogs::RememberAcceptance(Agreement::License);

  dialogs::AgreementWindow* window = dialogs::ShowAgreement(c.agreement);
  ASSERT_TRUE(window->isVisible());
  EXPECT_TRUE(AcceptBox(*window).isChecked());
  EXPECT_FALSE(AcceptBox(*window).isEnabled());

  if (QLatin1String(c.how) == QLatin1String("close"))
    window->close();
  else
    Button(*window, c.how).click();

  // None of the four ways out asks the program to end or shows a message, and each unloads and
  // hides the window.
  EXPECT_EQ(ending.requests(), 0);
  EXPECT_TRUE(messages.shown().empty());
  EXPECT_EQ(dialogs::LoadedAgreement(c.agreement), nullptr);
  EXPECT_FALSE(window->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    WaysOut, LaterRunTest,
    testing::Values(LaterRunClose{"DisclaimerExit", Agreement::Terms, "exitButton"},
                    LaterRunClose{"DisclaimerContinue", Agreement::Terms, "continueButton"},
                    LaterRunClose{"DisclaimerCloseBox", Agreement::Terms, "close"},
                    LaterRunClose{"LicenseExit", Agreement::License, "exitButton"}),
    [](const testing::TestParamInfo<LaterRunClose>& info) {
      return std::string(info.param.name);
    });

class HelpWindowTest : public testsupport::AgreementFixture {
 protected:
  testsupport::MessageBoxRecorder messages;
  testsupport::EndProgramRecorder ending;
};

TEST_F(HelpWindowTest, ShowingAgainWhileOpenShowsTheSameWindow) {
  dialogs::AgreementWindow* first = dialogs::ShowAgreement(Agreement::License);
  // Hiding does not unload the window, so the next ShowAgreement hands back the same one and makes
  // it visible again.
  first->hide();
  EXPECT_EQ(dialogs::ShowAgreement(Agreement::License), first);
  EXPECT_TRUE(first->isVisible());
}

TEST_F(HelpWindowTest, ShowingAfterCloseBuildsAFreshWindow) {
  // With the acceptance remembered, closing only closes the window, as in LaterRunTest, and the
  // second show then builds a new window.
  dialogs::RememberAcceptance(Agreement::Terms);
  dialogs::AgreementWindow* first = dialogs::ShowAgreement(Agreement::Terms);
  first->close();
  dialogs::AgreementWindow* second = dialogs::ShowAgreement(Agreement::Terms);
  EXPECT_NE(second, first);
  EXPECT_TRUE(second->isVisible());
}

TEST_F(HelpWindowTest, RefusingFromHelpEndsTheProgram) {
  // No acceptance remembered, so the box is free and unticked.
  dialogs::AgreementWindow* window = dialogs::ShowAgreement(Agreement::Terms);
  // Exit with the box unticked ends the program. The recorder turns that into a ProgramEnded
  // exception and counts one request.
  ASSERT_FALSE(AcceptBox(*window).isChecked());
  EXPECT_THROW(Button(*window, "exitButton").click(), testsupport::ProgramEnded);
  EXPECT_EQ(ending.requests(), 1);
}

TEST_F(HelpWindowTest, ContinueOutsideTheFirstStartSaysAcceptedButRemembersNothing) {
  dialogs::AgreementWindow* window = dialogs::ShowAgreement(Agreement::License);
  // Counts the emissions of the window's Accepted signal.
  QSignalSpy accepted(window, &dialogs::AgreementWindow::Accepted);
  AcceptBox(*window).setChecked(true);
  Button(*window, "continueButton").click();
  // Accepted fires once, but outside the first start nothing is stored and the window unloads.
  EXPECT_EQ(accepted.count(), 1);
  EXPECT_FALSE(dialogs::AcceptanceRemembered(Agreement::License));
  EXPECT_EQ(dialogs::LoadedAgreement(Agreement::License), nullptr);
}

TEST_F(HelpWindowTest, ContinueUntickedAsksForTheTickAndSaysNothingAccepted) {
  dialogs::AgreementWindow* window = dialogs::ShowAgreement(Agreement::Terms);
  QSignalSpy accepted(window, &dialogs::AgreementWindow::Accepted);
  Button(*window, "continueButton").click();
  // The refusal is a single prompt; nothing is accepted and the window stays loaded and visible.
  EXPECT_EQ(messages.prompts(),
            std::vector<QString>{"You must Accept the Terms and Conditions before continuing."});
  EXPECT_EQ(accepted.count(), 0);
  EXPECT_EQ(dialogs::LoadedAgreement(Agreement::Terms), window);
  EXPECT_TRUE(window->isVisible());
}

TEST_F(HelpWindowTest, EnterPressesContinueInBothAgreements) {
  // Both agreements run in one case, each shown and activated in turn.
  for (const Agreement agreement : {Agreement::Terms, Agreement::License}) {
    dialogs::AgreementWindow* window = dialogs::ShowAgreement(agreement);
    QSignalSpy accepted(window, &dialogs::AgreementWindow::Accepted);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    EXPECT_TRUE(Button(*window, "continueButton").isDefault());
    AcceptBox(*window).setChecked(true);
    // Return goes to the check box, not to Continue, so the press can only come from Continue
    // being the default button.
    AcceptBox(*window).setFocus();
    QTest::keyClick(&AcceptBox(*window), Qt::Key_Return);
    // What "Continue" does: the acceptance counts and the window is gone.
    EXPECT_EQ(accepted.count(), 1);
    EXPECT_EQ(dialogs::LoadedAgreement(agreement), nullptr);
  }
}

}  // namespace
