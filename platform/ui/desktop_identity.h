#pragma once

namespace platform {

// Makes the running program known to the desktop as Rankscout, the same for
// both programs: the application name (its windows' class, which the menu
// entry's StartupWMClass names), the menu entry's id, and the program's icon
// on every window.
void PresentToDesktop();

}  // namespace platform
