/*
 * While it lives, end-program requests are counted and throw ProgramEnded; destruction clears the
 * handler.
 */
#include "tests/support/end_program_recorder.h"

#include "platform/process/end_program.h"

namespace testsupport {

EndProgramRecorder::EndProgramRecorder() {
  platform::SetEndProgramHandler([this] {
    ++requests_;
    throw ProgramEnded();
  });
}

EndProgramRecorder::~EndProgramRecorder() { platform::SetEndProgramHandler({}); }

}  // namespace testsupport

