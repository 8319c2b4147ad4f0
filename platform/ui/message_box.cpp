/*
 * Routes every message box through one process-wide handler, falling back to a modal QMessageBox
 * over the active window. The program's button and icon enums are mapped to Qt's sets, and the
 * button Qt reports is mapped back to an answer.
 */
#include "platform/ui/message_box.h"

#include <QApplication>
#include <QMessageBox>

namespace platform {
namespace {

MsgBoxHandler& Handler() {
  // Empty until SetMsgBoxHandler gives it a function.
  static MsgBoxHandler handler;
  return handler;
}

QMessageBox::StandardButtons ToQt(MsgBoxButtons buttons) {
  switch (buttons) {
    case MsgBoxButtons::OK: return QMessageBox::Ok;
    case MsgBoxButtons::OKCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgBoxButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MsgBoxButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
  }
  // Reached only by a value outside the enum.
  return QMessageBox::Ok;
}

QMessageBox::Icon ToQt(MsgBoxIcon icon) {
  switch (icon) {
    case MsgBoxIcon::Information: return QMessageBox::Information;
    case MsgBoxIcon::Question: return QMessageBox::Question;
    case MsgBoxIcon::Warning: return QMessageBox::Warning;
    case MsgBoxIcon::Critical: return QMessageBox::Critical;
  }
  return QMessageBox::Information;
}

MsgBoxResult FromQt(int pressed, MsgBoxButtons buttons) {
  switch (pressed) {
    case QMessageBox::Ok: return MsgBoxResult::OK;
    case QMessageBox::Yes: return MsgBoxResult::Yes;
    case QMessageBox::No: return MsgBoxResult::No;
    case QMessageBox::Cancel: return MsgBoxResult::Cancel;
    // For YesNoCancel and OKCancel the cancelling answer is Cancel; YesNo has no Cancel button, so
    // it answers No.
    default:
      // Closed by Esc or the close box: the box's cancelling answer.
      return buttons == MsgBoxButtons::OK ? MsgBoxResult::OK
             : buttons == MsgBoxButtons::YesNo ? MsgBoxResult::No
                                               : MsgBoxResult::Cancel;
  }
}

}  // namespace

MsgBoxResult MsgBox(const QString& prompt, MsgBoxButtons buttons, const QString& title) {
  const bool asks = buttons == MsgBoxButtons::YesNo || buttons == MsgBoxButtons::YesNoCancel;
  return MsgBox(prompt, buttons, title, asks ? MsgBoxIcon::Question : MsgBoxIcon::Information);
}

MsgBoxResult MsgBox(const QString& prompt, MsgBoxButtons buttons, const QString& title, MsgBoxIcon icon) {
  // A set handler answers without any window being shown.
  if (Handler()) return Handler()(prompt, buttons, title, icon);
  // Parented to the active window so the box stays over it; with no active window the box stands
  // alone.
  QMessageBox box(ToQt(icon), title, prompt, ToQt(buttons), QApplication::activeWindow());
  return FromQt(box.exec(), buttons);
}

void SetMsgBoxHandler(MsgBoxHandler handler) { Handler() = std::move(handler); }

}  // namespace platform
