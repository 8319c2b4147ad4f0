#pragma once

#include "dialogs/agreement_window.h"
#include "tests/support/named_child.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace testsupport {

inline QCheckBox& AcceptBox(dialogs::AgreementWindow& window) {
  return *NamedChild<QCheckBox>(window, QStringLiteral("acceptBox"));
}

// "continueButton" or "exitButton".
inline QPushButton& Button(dialogs::AgreementWindow& window, const char* name) {
  return *NamedChild<QPushButton>(window, QLatin1String(name));
}

// Owns the polls still waiting for a window, so none outlives its test case.
inline QObject& PendingPolls() {
  static QObject owner;
  return owner;
}

// Runs `action` once the agreement's window is on screen, checking from a
// timer, so it can drive a window that a wait is watching.
inline void WhenShown(dialogs::Agreement agreement,
                      std::function<void(dialogs::AgreementWindow&)> action) {
  auto* poll = new QTimer(&PendingPolls());
  poll->setInterval(5);
  QObject::connect(poll, &QTimer::timeout, [poll, agreement, action = std::move(action)] {
    dialogs::AgreementWindow* window = dialogs::LoadedAgreement(agreement);
    if (!window || !window->isVisible()) return;
    poll->stop();
    poll->deleteLater();
    action(*window);
  });
  poll->start();
}

// Accepts the terms window and then the licence window as each comes up,
// after `look` has seen it; the number accepted so far goes to `accepted`.
inline void AcceptBothWhenShown(int& accepted,
                                std::function<void(dialogs::AgreementWindow&)> look = {}) {
  auto accept = [&accepted, look](dialogs::AgreementWindow& window) {
    if (look) look(window);
    AcceptBox(window).setChecked(true);
    Button(window, "continueButton").click();
    ++accepted;
  };
  WhenShown(dialogs::Agreement::Terms, [accept](dialogs::AgreementWindow& terms) {
    accept(terms);
    WhenShown(dialogs::Agreement::License, accept);
  });
}

// Leaves no window or poll behind for the next case; deleting skips the
// close, so an unticked window does not end the program.
class AgreementFixture : public ::testing::Test {
 protected:
  void TearDown() override {
    qDeleteAll(PendingPolls().findChildren<QTimer*>(Qt::FindDirectChildrenOnly));
    for (auto agreement : {dialogs::Agreement::Terms, dialogs::Agreement::License})
      delete dialogs::LoadedAgreement(agreement);
  }
};

}  // namespace testsupport
