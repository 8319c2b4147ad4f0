/*
 * Passes the arguments to the command-line program and exits with its status.
 */
#include "cli/cli_program.h"

int main(int argc, char** argv) { return cli::RunCliProgram(argc, argv); }
