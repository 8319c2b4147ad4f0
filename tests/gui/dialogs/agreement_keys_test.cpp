// The agreement windows as a person meets them with the keyboard.
#include "dialogs/agreement_window.h"
#include "tests/support/agreement_windows.h"
#include "tests/support/real_message_box.h"

#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using dialogs::Agreement;
using testsupport::AcceptBox;
using testsupport::Button;

class AgreementKeys : public testsupport::AgreementFixture, public testing::WithParamInterface<Agreement> {
 protected:
  dialogs::AgreementWindow& Shown() {
    dialogs::AgreementWindow* window = dialogs::ShowAgreement(GetParam());
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window));
    return *window;
  }
};

TEST_P(AgreementKeys, TabGoesFromTheTextToTheBoxToContinueToExit) {
  dialogs::AgreementWindow& window = Shown();
  auto* text = window.findChild<QListWidget*>(QStringLiteral("agreementText"));
  ASSERT_EQ(QApplication::focusWidget(), text);
  const std::vector<QWidget*> order = {&AcceptBox(window), &Button(window, "continueButton"),
                                       &Button(window, "exitButton"), text};
  for (QWidget* next : order) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
  }
}

// The first focus is drawn before any key is pressed: the focused control
// looks different from the same control without the focus.
TEST_P(AgreementKeys, TheFirstFocusIsVisible) {
  Shown();
  QWidget* focused = QApplication::focusWidget();
  ASSERT_NE(focused, nullptr);
  const QImage withFocus = focused->grab().toImage();
  focused->clearFocus();
  const QImage withoutFocus = focused->grab().toImage();
  EXPECT_NE(withFocus, withoutFocus) << focused->objectName().toStdString();
}

// The person's own message box, not the recorder: "Continue" unticked is refused with a warning.
TEST_P(AgreementKeys, TheRefusalCarriesTheWarningIcon) {
  dialogs::AgreementWindow& window = Shown();
  testsupport::SeenMessageBox shown;
  testsupport::AcceptNextMessageBox(shown);
  QTest::keyClick(&window, Qt::Key_Return);
  EXPECT_EQ(shown.text, "You must Accept the Terms and Conditions before continuing.");
  EXPECT_EQ(shown.icon, QMessageBox::Warning);
  EXPECT_TRUE(window.isVisible());
}

INSTANTIATE_TEST_SUITE_P(BothWindows, AgreementKeys, testing::Values(Agreement::Terms, Agreement::License),
                         [](const auto& info) { return info.param == Agreement::Terms ? "Terms" : "License"; });

}  // namespace
