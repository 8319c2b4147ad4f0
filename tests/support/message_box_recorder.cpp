/*
 * Replaces the platform message-box handler while the recorder lives: each box is recorded, then
 * the OnShow action runs, then the answer comes from the queue or, when the queue is empty, from
 * the buttons shown.
 */
#include "tests/support/message_box_recorder.h"

namespace testsupport {
namespace {

// The affirmative answer for the buttons shown; a value outside the listed cases also gets OK.
platform::MsgBoxResult DefaultAnswer(platform::MsgBoxButtons buttons) {
  switch (buttons) {
    case platform::MsgBoxButtons::OK:
    case platform::MsgBoxButtons::OKCancel: return platform::MsgBoxResult::OK;
    case platform::MsgBoxButtons::YesNo:
    case platform::MsgBoxButtons::YesNoCancel: return platform::MsgBoxResult::Yes;
  }
  return platform::MsgBoxResult::OK;
}

}  // namespace

MessageBoxRecorder::MessageBoxRecorder() {
  platform::SetMsgBoxHandler([this](const QString& prompt, platform::MsgBoxButtons buttons, const QString& title,
                                    platform::MsgBoxIcon icon) {
    shown_.push_back({prompt, buttons, title, icon});
    if (onShow_) onShow_(shown_.back());
    if (answers_.empty()) return DefaultAnswer(buttons);
    const platform::MsgBoxResult answer = answers_.front();
    answers_.pop_front();
    return answer;
  });
}

// Clears the handler, whose lambda holds this recorder.
MessageBoxRecorder::~MessageBoxRecorder() { platform::SetMsgBoxHandler({}); }

std::vector<QString> MessageBoxRecorder::prompts() const {
  std::vector<QString> result;
  for (const Shown& s : shown_) result.push_back(s.prompt);
  return result;
}

}  // namespace testsupport
