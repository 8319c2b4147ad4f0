#pragma once

#include "dialogs/agreement_memory.h"

#include <QWidget>

class QCheckBox;
class QCloseEvent;

namespace dialogs {

// When the window is shown: the first start asks afresh; from Help, an
// acceptance remembered from an earlier run shows ticked and greyed.
enum class AgreementOccasion { FirstStart, Help };

// frmDisclaimer and frmLicense: one window, configured per agreement. Its
// controls carry object names: "agreementText" in its frame "textFrame",
// "acceptBox", "continueButton" and "exitButton".
class AgreementWindow : public QWidget {
  Q_OBJECT

 public:
  AgreementWindow(Agreement agreement, AgreementOccasion occasion);

  Agreement agreement() const { return agreement_; }

 signals:
  // "Continue" with the box ticked, just before the window closes.
  void Accepted();

 protected:
  // Closing with the box unticked is a refusal: the program ends.
  void closeEvent(QCloseEvent* event) override;

 private:
  // "Continue": accepts once the box is ticked, else asks for the tick.
  void Accept();
  // "Exit": with the box unticked a refusal, which ends the program; else just closes.
  void Refuse();

  Agreement agreement_;
  QCheckBox* acceptBox_;
};

// Shows the agreement's window, not modal: the loaded one again, or a new one
// for `occasion`.
AgreementWindow* ShowAgreement(Agreement agreement, AgreementOccasion occasion = AgreementOccasion::Help);
// The agreement's loaded window, or nullptr once it is unloaded.
AgreementWindow* LoadedAgreement(Agreement agreement);

// The Help menu's "Disclaimer" and "License".
inline void ShowDisclaimer() { ShowAgreement(Agreement::Terms); }
inline void ShowLicense() { ShowAgreement(Agreement::License); }

}  // namespace dialogs
