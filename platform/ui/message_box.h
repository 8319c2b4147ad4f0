#pragma once

#include <QString>

#include <functional>

namespace platform {

// The button sets and answers of a plain message box.
enum class MsgBoxButtons { OK, OKCancel, YesNo, YesNoCancel };
enum class MsgBoxResult { OK, Cancel, Yes, No };
// What the message is: the box shows the desktop's icon for it.
enum class MsgBoxIcon { Information, Question, Warning, Critical };

// Shows a modal message box and returns the button pressed. Every message of
// the programs goes through here, so a test can answer it instead of a person.
// Without an icon named, a box that asks (Yes/No) shows the question's icon,
// any other the information's.
MsgBoxResult MsgBox(const QString& prompt, MsgBoxButtons buttons, const QString& title);
MsgBoxResult MsgBox(const QString& prompt, MsgBoxButtons buttons, const QString& title, MsgBoxIcon icon);

// Replaces the real message box; an empty function restores it.
using MsgBoxHandler = std::function<MsgBoxResult(const QString& prompt, MsgBoxButtons buttons, const QString& title,
                                                 MsgBoxIcon icon)>;
void SetMsgBoxHandler(MsgBoxHandler handler);

}  // namespace platform
