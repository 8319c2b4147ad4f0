/*
 * Runs the built command-line program as a child process and gathers its exit state and both
 * output streams, keeping this process's events running while it waits.
 */
#include "tests/support/cli_process.h"

#include "tests/support/run_events.h"

#include <QDeadlineTimer>

#include <chrono>

namespace testsupport {
QString CliProgram() { return QStringLiteral(RANKSCOUT_CLI); }

CliRun RunCli(const QStringList& arguments, const std::function<void(QProcess&)>& started,
              const std::function<void(QProcess&)>& prepare) {
  QProcess process;
  if (prepare) prepare(process);
  process.start(CliProgram(), arguments);
  CliRun run;
  // When the start fails within 10 seconds, the run comes back untouched: exit code -1, not
  // crashed, no output.
  if (!process.waitForStarted(10000)) return run;
  if (started) started(process);
  // Events run in place of a blocking wait, so in-process servers keep answering; the two-minute
  // deadline bounds the wait.
  RunEventsUntil([&] { return process.state() == QProcess::NotRunning; },
                 QDeadlineTimer(std::chrono::minutes(2)));
  run.crashed = process.exitStatus() == QProcess::CrashExit;
  run.exitCode = process.exitCode();
  run.out = process.readAllStandardOutput();
  run.err = process.readAllStandardError();
  return run;
}

}  // namespace testsupport
