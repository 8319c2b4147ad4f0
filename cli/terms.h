#pragma once

// The terms and the licence agreement, read and recorded in the store the
// desktop program's agreement windows use.

#include <cstdio>

namespace cli {

// Whether both agreements are remembered as accepted.
bool TermsAccepted();

// What to tell a user who has accepted neither way.
const char* TermsMissingMessage();

// Prints both texts to `out` and asks for "yes" on `in`, a terminal; on
// "yes" remembers both acceptances as the desktop program does. With
// `answeredYes` (--yes, for hosts without a terminal) nothing is asked and
// both are remembered. The exit status: 0 accepted, 3 not accepted, 1 when
// `in` is no terminal and no answer was given.
int AcceptTerms(std::FILE* in, bool inIsTerminal, bool answeredYes, std::FILE* out, std::FILE* err);

}  // namespace cli
