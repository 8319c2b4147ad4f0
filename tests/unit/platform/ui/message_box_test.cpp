/*
 * Checks the message box recorder that stands in for real boxes in tests. Each MsgBox call is
 * recorded with its prompt, buttons and title. A queued answer is handed out once, and boxes after
 * it get a default answer: Yes for YesNo and OK for OK.
 */
#include "platform/ui/message_box.h"
#include "tests/support/message_box_recorder.h"

#include <gtest/gtest.h>

namespace {

using platform::MsgBoxButtons;
using platform::MsgBoxResult;

TEST(MessageBoxRecorder, RecordsEveryBoxAndGivesQueuedAnswersThenDefaults) {
  testsupport::MessageBoxRecorder recorder;
  recorder.SetNextAnswer(MsgBoxResult::No);
  EXPECT_EQ(platform::MsgBox("Update?", MsgBoxButtons::YesNo, "Rankscout"), MsgBoxResult::No);
  // The queued No has been used, so this YesNo box gets the default Yes.
  EXPECT_EQ(platform::MsgBox("Again?", MsgBoxButtons::YesNo, "Rankscout"), MsgBoxResult::Yes);
  EXPECT_EQ(platform::MsgBox("Done.", MsgBoxButtons::OK, "Other"), MsgBoxResult::OK);
  ASSERT_EQ(recorder.shown().size(), 3u);
  EXPECT_EQ(recorder.shown()[0].prompt, "Update?");
  EXPECT_EQ(recorder.shown()[2].title, "Other");
  EXPECT_EQ(recorder.shown()[2].buttons, MsgBoxButtons::OK);
}

}  // namespace
