/*
 * Builds the terms or licence window from one shared layout, chosen per agreement: the agreement
 * text as a list inside a framed box, with a tick box and the Continue and Exit buttons below it.
 * Each agreement's open window is held in its own OneOpenWindow tracker, which ShowAgreement and
 * LoadedAgreement go through and which closeEvent tells when the window unloads. Continue emits
 * Accepted only while the box is ticked, and closing the window in any way while the box is
 * unticked ends the program.
 */
#include "dialogs/agreement_window.h"

#include "dialogs/agreement_texts.h"
#include "platform/process/end_program.h"
#include "platform/process/program_identity.h"
#include "platform/ui/message_box.h"
#include "platform/ui/one_open_window.h"
#include "platform/ui/placed_layout.h"
#include "platform/ui/window_measures.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFont>
#include <QFrame>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>

namespace dialogs {
namespace {

// What tells the two windows apart; everything else is shared.
struct AgreementLayout {
  const char* name;
  const char* caption;
  int clientWidth;   // twips, like every measure here
  int frameWidth;
  int listWidth;
  const char* checkCaption;
  QStringList (*text)();
};

// Both layouts are function-local statics, built on the first call, so the reference returned
// stays valid for the whole run. Any value other than Terms gets the licence layout.
const AgreementLayout& Layout(Agreement agreement) {
  static const AgreementLayout kTerms{"frmDisclaimer",
                                      "Rankscout Terms, Conditions, and Disclaimer",
                                      9915,
                                      9735,
                                      9495,
                                      "Accept Conditions",
                                      &TermsText};
  static const AgreementLayout kLicense{"frmLicense",
                                        "Rankscout License Agreement",
                                        9855,
                                        9495,
                                        9255,
                                        "Accept License",
                                        &LicenseText};
  return agreement == Agreement::Terms ? kTerms : kLicense;
}

// Both agreements use this client height; only the widths differ between them.
constexpr int kClientHeight = 6345;

// Each agreement has its own tracker, so the terms window and the licence window are tracked
// independently of each other.
platform::OneOpenWindow<AgreementWindow>& Loaded(Agreement agreement) {
  static platform::OneOpenWindow<AgreementWindow> terms;
  static platform::OneOpenWindow<AgreementWindow> license;
  return agreement == Agreement::Terms ? terms : license;
}

}  // namespace

AgreementWindow::AgreementWindow(Agreement agreement, AgreementOccasion occasion) : agreement_(agreement) {
  const AgreementLayout& layout = Layout(agreement);
  setObjectName(QLatin1String(layout.name));
  // Closing deletes the window, so any pointer kept elsewhere must be guarded; first_start uses a
  // QPointer for this.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QLatin1String(layout.caption));
  // The text takes any room beyond the measured size; the controls under it keep to the bottom.
  using platform::PlacedLayout;
  // Rectangles are given in twips against a client of clientWidth × 6345. The frame starts at
  // 120,120 and grows with the window in both directions.
  auto* placed = new PlacedLayout(this, layout.clientWidth, kClientHeight);
  auto* frame = placed->Place(new QFrame, {120, 120, layout.frameWidth, 5415},
                              PlacedLayout::GrowWidth | PlacedLayout::GrowHeight);
  frame->setObjectName(QStringLiteral("textFrame"));
  frame->setFrameShape(QFrame::Box);
  // A second layout measured against the frame's own size, so the list grows along with the frame.
  auto* inFrame = new PlacedLayout(frame, layout.frameWidth, 5415);

  auto* text = inFrame->Place(new QListWidget, {120, 120, layout.listWidth, 5100},
                              PlacedLayout::GrowWidth | PlacedLayout::GrowHeight);
  text->setObjectName(QStringLiteral("agreementText"));
  QFont listFont(QStringLiteral("MS Sans Serif"));
  listFont.setPointSizeF(9.75);
  text->setFont(listFont);
  text->addItems(layout.text());
  text->setCurrentRow(0);

  // FollowBottom keeps each control the same distance from the bottom edge. A top of 5760 in a
  // client 6345 high leaves 585 twips below the control's top edge however tall the window gets.
  acceptBox_ = placed->Place(new QCheckBox(QLatin1String(layout.checkCaption)), {1920, 5760, 1695, 375},
                             PlacedLayout::FollowBottom);
  acceptBox_->setObjectName(QStringLiteral("acceptBox"));

  auto* continueButton =
      placed->Place(new QPushButton(QStringLiteral("Continue")), {4200, 5760, 1455, 375}, PlacedLayout::FollowBottom);
  continueButton->setObjectName(QStringLiteral("continueButton"));
  connect(continueButton, &QPushButton::clicked, this, &AgreementWindow::Accept);
  // "Continue" is the default button: Enter presses it, unless another button has the focus.
  continueButton->setDefault(true);
  for (const int key : {Qt::Key_Return, Qt::Key_Enter}) {
    connect(new QShortcut(QKeySequence(key), this), &QShortcut::activated, this, [this, continueButton] {
      // Enter clicks the focused push button. With Exit focused, Enter presses Exit. From the list
      // or the tick box, Enter presses Continue.
      auto* focused = qobject_cast<QPushButton*>(focusWidget());
      (focused ? focused : continueButton)->click();
    });
  }

  auto* exitButton =
      placed->Place(new QPushButton(QStringLiteral("Exit")), {6480, 5760, 1455, 375}, PlacedLayout::FollowBottom);
  exitButton->setObjectName(QStringLiteral("exitButton"));
  connect(exitButton, &QPushButton::clicked, this, &AgreementWindow::Refuse);

  // Read, accept, go on; Exit last.
  setTabOrder(text, acceptBox_);
  setTabOrder(acceptBox_, continueButton);
  setTabOrder(continueButton, exitButton);
  text->setFocus();
  // The focus shows from the start, not only after the first Tab.
  setAttribute(Qt::WA_KeyboardFocusChange);

  platform::OpenAtPreferredSize(*this);
  // Only the Help occasion pre-ticks the box. At first start the box always begins unticked, even
  // for an acceptance remembered earlier.
  if (occasion == AgreementOccasion::Help && AcceptanceRemembered(agreement_)) {
    acceptBox_->setChecked(true);
    // Disabling the box keeps it ticked, so closing this window from Help never reaches
    // EndProgram.
    acceptBox_->setEnabled(false);
  }
}

// With the box unticked, shows a warning and leaves the window open. Otherwise emits Accepted
// before close(), so listeners learn of the acceptance before closeEvent runs; the ticked box also
// keeps closeEvent from ending the program.
void AgreementWindow::Accept() {
  if (!acceptBox_->isChecked()) {
    platform::MsgBox(QStringLiteral("You must Accept the Terms and Conditions before continuing."),
                     platform::MsgBoxButtons::OK, platform::ProgramTitle(), platform::MsgBoxIcon::Warning);
    return;
  }
  emit Accepted();
  close();
}

// With the box ticked, Exit only closes the window.
void AgreementWindow::Refuse() {
  if (!acceptBox_->isChecked()) platform::EndProgram();
  close();
}

void AgreementWindow::closeEvent(QCloseEvent* event) {
  if (!acceptBox_->isChecked()) platform::EndProgram();
  // The tracker drops the window before it is accepted for closing and deleted, so LoadedAgreement
  // stops returning it.
  Loaded(agreement_).Unloading(this);
  event->accept();
}

AgreementWindow* ShowAgreement(Agreement agreement, AgreementOccasion occasion) {
  // `occasion` only takes effect when a new window is built; a window that is already loaded keeps
  // the state it was built with.
  return Loaded(agreement).Show([agreement, occasion] { return new AgreementWindow(agreement, occasion); });
}

AgreementWindow* LoadedAgreement(Agreement agreement) { return Loaded(agreement).Loaded(); }

}  // namespace dialogs
