#pragma once

// Starting other programs: a program file and its arguments, started directly
// (never through a shell) and not waited for.

#include <QString>
#include <QStringList>

namespace platform {

// How a started program of ours shows its first window: the main program and
// the updater start each other minimised.
enum class FirstWindow { Normal, Minimized };

// Starts `program` (a path, or a name looked up on PATH) with `arguments`;
// true when it started. `firstWindow` reaches the program as
// kFirstWindowVariable; the other programs we start never read it.
bool StartDetached(const QString& program, const QStringList& arguments = {},
                   FirstWindow firstWindow = FirstWindow::Normal);

// How this process was asked to show its first window.
FirstWindow StartedFirstWindow();

// "2" asks for a minimised first window. Earlier versions pass the same, and
// an earlier main program is what starts the newer updater of a self-update.
inline constexpr char kFirstWindowVariable[] = "RANKSCOUT_WINDOW_STYLE";

}  // namespace platform
