/*
 * Checks, displays and records acceptance of the terms and the licence agreement for the
 * command-line program. It stores them through the same dialogs functions the desktop program
 * uses. AcceptTerms either records both at once for --yes, or prints both texts and records them
 * only after a typed "yes".
 */
#include "cli/terms.h"

#include "cli/exit_status.h"
#include "dialogs/agreement_memory.h"
#include "dialogs/agreement_texts.h"

#include <QString>
#include <QStringList>

namespace cli {
namespace {

using dialogs::Agreement;

void Print(std::FILE* out, const QStringList& lines) {
  // Text is converted to the local 8-bit encoding for the console.
  for (const QString& line : lines) std::fprintf(out, "%s\n", line.toLocal8Bit().constData());
}

}  // namespace

bool TermsAccepted() {
  return dialogs::AcceptanceRemembered(Agreement::Terms) && dialogs::AcceptanceRemembered(Agreement::License);
}

const char* TermsMissingMessage() {
  return "rankscout-cli: the terms and the licence agreement have not been accepted.\n"
         "Accept them with \"rankscout-cli --accept-terms\", or by starting the desktop program "
         "Rankscout once and accepting both.\n";
}

int AcceptTerms(std::FILE* in, bool inIsTerminal, bool answeredYes, std::FILE* out, std::FILE* err) {
  // With --yes nothing is printed or read, and both acceptances are stored at once.
  if (answeredYes) {
    dialogs::RememberAcceptance(Agreement::Terms);
    dialogs::RememberAcceptance(Agreement::License);
    std::fputs("Accepted the terms and the licence agreement (\"rankscout-cli --accept-terms\" on a terminal "
               "shows them).\n",
               out);
    return 0;
  }
  // Without a terminal and without --yes there is no one to ask, so it fails with kBadArguments
  // instead of reading a blank answer.
  if (!inIsTerminal) {
    std::fputs("rankscout-cli: --accept-terms asks on a terminal; run it in one, or answer with --yes.\n", err);
    return kBadArguments;
  }
  Print(out, dialogs::TermsText());
  std::fputs("\n", out);
  Print(out, dialogs::LicenseText());
  std::fputs("\nType \"yes\" to accept the terms and the licence agreement: ", out);
  // Flushed so the prompt shows before fgets waits for input.
  std::fflush(out);
  char line[64] = {};
  const bool answered = std::fgets(line, sizeof line, in) != nullptr;
  // End of input counts as a refusal. The answer must be exactly "yes" once surrounding blanks and
  // the newline are trimmed, so "y" or "YES" are refused.
  if (!answered || QString::fromLocal8Bit(line).trimmed() != QLatin1String("yes")) {
    std::fputs("Not accepted.\n", out);
    return kTermsNotAccepted;
  }
  dialogs::RememberAcceptance(Agreement::Terms);
  dialogs::RememberAcceptance(Agreement::License);
  std::fputs("Accepted.\n", out);
  return 0;
}

}  // namespace cli
