#pragma once

namespace dialogs {

// Unless both acceptances are remembered from an earlier run, shows the terms
// window, then the licence window, each waiting with events running until it
// is accepted, and remembers each acceptance for later runs. Returns once both
// are accepted; a window closed without being accepted ends the program.
void RunFirstStartSequenceWhenDue();

}  // namespace dialogs
