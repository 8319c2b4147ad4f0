#pragma once

namespace cli {

// The whole command line program; its exit status (exit_status.h).
int RunCliProgram(int argc, char** argv);

}  // namespace cli
