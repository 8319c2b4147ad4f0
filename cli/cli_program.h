#pragma once

namespace cli {

// The whole command line program; its exit status (0 run completed, 1 bad
// arguments, 2 no page could be read, 3 agreements not accepted, 130 stopped).
int RunCliProgram(int argc, char** argv);

}  // namespace cli
