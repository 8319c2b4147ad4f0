#include "dialogs/first_start.h"

#include "dialogs/agreement_memory.h"
#include "dialogs/agreement_window.h"
#include "platform/process/end_program.h"
#include "platform/process/event_wait.h"

#include <QDeadlineTimer>
#include <QPointer>

#include <chrono>

namespace dialogs {
namespace {

// Shows the agreement's window and waits, with events running, until it is
// accepted (and remembered) or gone.
void AskUntilAccepted(Agreement agreement) {
  bool accepted = false;
  const QPointer<AgreementWindow> window = ShowAgreement(agreement, AgreementOccasion::FirstStart);
  // The connection ends with this call, even where the window outlives it.
  QObject waiting;
  QObject::connect(window, &AgreementWindow::Accepted, &waiting, [&accepted, agreement] {
    accepted = true;
    RememberAcceptance(agreement);
  });
  while (!accepted && window && window->isVisible())
    platform::WaitForNextEvent(QDeadlineTimer(std::chrono::minutes(1)));
  // "Exit" or the close box with the box ticked closes the window without
  // "Continue": the user left without accepting, so the program ends.
  if (!accepted) platform::EndProgram();
}

}  // namespace

void RunFirstStartSequenceWhenDue() {
  if (AcceptanceRemembered(Agreement::Terms) && AcceptanceRemembered(Agreement::License)) return;
  AskUntilAccepted(Agreement::Terms);
  AskUntilAccepted(Agreement::License);
}

}  // namespace dialogs
