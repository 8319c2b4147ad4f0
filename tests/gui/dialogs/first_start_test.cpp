/*
 * Checks the first-start sequence: it shows the Terms window, then the License window, remembers
 * each acceptance, and ends the program on a refusal. Tests queue handlers with WhenShown that act
 * on each window when it appears, and a handler may queue the next window's handler from inside
 * itself. State is read through AcceptanceRemembered and LoadedAgreement, and a message box
 * recorder catches the warning for an unticked Continue. Refusals run as death tests: the child
 * prints its state from the end-program handler, and EXPECT_EXIT matches that text in the parent.
 */
#include "dialogs/agreement_memory.h"
#include "dialogs/agreement_window.h"
#include "dialogs/first_start.h"
#include "platform/process/end_program.h"
#include "tests/support/agreement_windows.h"
#include "tests/support/message_box_recorder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>

namespace {

using dialogs::Agreement;
using testsupport::Button;
using testsupport::AcceptBox;
using testsupport::WhenShown;

class FirstStartTest : public testsupport::AgreementFixture {
 protected:
  void SetUp() override {
    AgreementFixture::SetUp();
    // In the threadsafe style the death-test child runs the test binary again up to the death
    // test, instead of forking a process that already has Qt's threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
  }
  testsupport::MessageBoxRecorder messages;
};

// The state a death test's child reports just before it ends, for the parent to match.
void ReportStateWhenEnding() {
  // The parent sees only the child's exit code and stderr, so the state is written there; each
  // bool reaches %d as 0 or 1.
  platform::SetEndProgramHandler([] {
    std::fprintf(stderr, "ended: terms remembered %d, license remembered %d, license shown %d\n",
                 dialogs::AcceptanceRemembered(Agreement::Terms),
                 dialogs::AcceptanceRemembered(Agreement::License),
                 dialogs::LoadedAgreement(Agreement::License) != nullptr);
  });
}

TEST_F(FirstStartTest, AcceptingBothMovesOnAndIsRememberedForLaterRuns) {
  bool licenseSeenWhileTermsOpen = true;
  WhenShown(Agreement::Terms, [&](dialogs::AgreementWindow& terms) {
    EXPECT_TRUE(AcceptBox(terms).isEnabled());
    // Continue with the box unticked keeps Terms open and raises the single warning that is
    // checked after the sequence.
    Button(terms, "continueButton").click();  // not ticked yet
    EXPECT_TRUE(terms.isVisible());
    // This records whether License was loaded before Terms was accepted; the test requires that it
    // was not.
    licenseSeenWhileTermsOpen = dialogs::LoadedAgreement(Agreement::License) != nullptr;
    AcceptBox(terms).setChecked(true);
    Button(terms, "continueButton").click();
    WhenShown(Agreement::License, [](dialogs::AgreementWindow& license) {
      // By the time License appears, the Terms acceptance is already remembered.
      EXPECT_TRUE(dialogs::AcceptanceRemembered(Agreement::Terms));
      EXPECT_FALSE(AcceptBox(license).isChecked());
      AcceptBox(license).setChecked(true);
      Button(license, "continueButton").click();
    });
  });

  dialogs::RunFirstStartSequenceWhenDue();

  EXPECT_THAT(messages.prompts(),
              testing::ElementsAre("You must Accept the Terms and Conditions before continuing."));
  EXPECT_EQ(messages.shown().at(0).title, "Rankscout");
  EXPECT_FALSE(licenseSeenWhileTermsOpen);
  // Both windows are unloaded once the sequence returns.
  EXPECT_EQ(dialogs::LoadedAgreement(Agreement::Terms), nullptr);
  EXPECT_EQ(dialogs::LoadedAgreement(Agreement::License), nullptr);
  EXPECT_TRUE(dialogs::AcceptanceRemembered(Agreement::Terms));
  EXPECT_TRUE(dialogs::AcceptanceRemembered(Agreement::License));
  // From now on Help shows the acceptance ticked and greyed.
  dialogs::AgreementWindow* later = dialogs::ShowAgreement(Agreement::License);
  EXPECT_TRUE(AcceptBox(*later).isChecked());
  EXPECT_FALSE(AcceptBox(*later).isEnabled());
}

TEST_F(FirstStartTest, ASecondStartShowsNoWindow) {
  dialogs::RememberAcceptance(Agreement::Terms);
  dialogs::RememberAcceptance(Agreement::License);
  // Any Terms window makes the test fail, because both acceptances are already remembered.
  WhenShown(Agreement::Terms, [](dialogs::AgreementWindow&) { ADD_FAILURE() << "terms shown"; });

  dialogs::RunFirstStartSequenceWhenDue();

  EXPECT_EQ(dialogs::LoadedAgreement(Agreement::Terms), nullptr);
  EXPECT_EQ(dialogs::LoadedAgreement(Agreement::License), nullptr);
  EXPECT_TRUE(messages.shown().empty());
}

TEST_F(FirstStartTest, AStartWithOnlyTheTermsRememberedAsksForBothAgain) {
  dialogs::RememberAcceptance(Agreement::Terms);
  int windowsAccepted = 0;
  // The count reaching 2 shows that Terms is asked again even though it alone was remembered.
  testsupport::AcceptBothWhenShown(windowsAccepted, [](dialogs::AgreementWindow& window) {
    EXPECT_FALSE(AcceptBox(window).isChecked());  // the first start never ticks for the user
  });

  dialogs::RunFirstStartSequenceWhenDue();

  EXPECT_EQ(windowsAccepted, 2);
  EXPECT_TRUE(dialogs::AcceptanceRemembered(Agreement::License));
}

// Each refusal ends the program from inside the start-up's wait, before the
// start-up goes on; nothing is remembered for the refused window.
struct Refusal {
  const char* name;
  Agreement refused;
  bool ticked;
  const char* how;  // "exitButton" (Exit) or "close" (the close box)
  // A regular expression searched for in the child's stderr; the License cases leave out "license
  // shown", so they match whatever value it prints.
  const char* report;
};
// Gives gtest the case name to print instead of the struct's raw bytes.
void PrintTo(const Refusal& r, std::ostream* out) { *out << r.name; }

class FirstStartRefusalTest : public FirstStartTest,
                              public testing::WithParamInterface<Refusal> {};

TEST_P(FirstStartRefusalTest, EndsTheProgram) {
  const Refusal refusal = GetParam();
  // The tick state is set on purpose in both ways: ticked or not, Exit and the close box both
  // count as a refusal.
  const auto refuse = [refusal](dialogs::AgreementWindow& window) {
    AcceptBox(window).setChecked(refusal.ticked);
    if (QLatin1String(refusal.how) == QLatin1String("close"))
      window.close();
    else
      Button(window, refusal.how).click();
  };
  // EXPECT_EXIT runs this only in the death-test child, so the end handler and the window hooks
  // are set up there.
  const auto run = [&] {
    ReportStateWhenEnding();
    if (refusal.refused == Agreement::Terms) {
      WhenShown(Agreement::Terms, refuse);
    } else {
      WhenShown(Agreement::Terms, [&](dialogs::AgreementWindow& terms) {
        AcceptBox(terms).setChecked(true);
        Button(terms, "continueButton").click();
        WhenShown(Agreement::License, refuse);
      });
    }
    dialogs::RunFirstStartSequenceWhenDue();
    // Reached only if the sequence returns instead of ending the program; the line then shows in
    // the child's output.
    std::fprintf(stderr, "the start-up went on\n");
  };
  // The child must exit with code 0 and its stderr must contain the report.
  EXPECT_EXIT(run(), testing::ExitedWithCode(0), refusal.report);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, FirstStartRefusalTest,
    testing::Values(
        Refusal{"TermsCloseBoxUnticked", Agreement::Terms, false, "close",
                "terms remembered 0, license remembered 0, license shown 0"},
        Refusal{"TermsExitUnticked", Agreement::Terms, false, "exitButton",
                "terms remembered 0, license remembered 0, license shown 0"},
        Refusal{"TermsExitTicked", Agreement::Terms, true, "exitButton",
                "terms remembered 0, license remembered 0, license shown 0"},
        Refusal{"TermsCloseBoxTicked", Agreement::Terms, true, "close",
                "terms remembered 0, license remembered 0, license shown 0"},
        Refusal{"LicenseCloseBoxUnticked", Agreement::License, false, "close",
                "terms remembered 1, license remembered 0"},
        Refusal{"LicenseExitTicked", Agreement::License, true, "exitButton",
                "terms remembered 1, license remembered 0"}),
    [](const testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

}  // namespace
