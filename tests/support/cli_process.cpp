#include "tests/support/cli_process.h"

#include "tests/support/run_events.h"

#include <QDeadlineTimer>
#include <QStandardPaths>

#include <chrono>

#include <unistd.h>

namespace testsupport {
QString CliProgram() { return QStringLiteral(RANKSCOUT_CLI); }

namespace {

CliRun RunProgram(const QString& program, const QStringList& arguments, const std::function<void(QProcess&)>& started,
                  const std::function<void(QProcess&)>& prepare) {
  QProcess process;
  if (prepare) prepare(process);
  process.start(program, arguments);
  CliRun run;
  if (!process.waitForStarted(10000)) return run;
  if (started) started(process);
  RunEventsUntil([&] { return process.state() == QProcess::NotRunning; },
                 QDeadlineTimer(std::chrono::minutes(2)));
  run.crashed = process.exitStatus() == QProcess::CrashExit;
  run.exitCode = process.exitCode();
  run.out = process.readAllStandardOutput();
  run.err = process.readAllStandardError();
  return run;
}

}  // namespace

CliRun RunCli(const QStringList& arguments, const std::function<void(QProcess&)>& started,
              const std::function<void(QProcess&)>& prepare) {
  return RunProgram(CliProgram(), arguments, started, prepare);
}

CliRun RunCliAsUser(unsigned uid, const QStringList& arguments, const std::function<void(QProcess&)>& prepare) {
  const QString id = QString::number(uid);
  return RunProgram(QStandardPaths::findExecutable(QStringLiteral("setpriv")),
                    QStringList{"--reuid=" + id, "--regid=" + id, "--clear-groups", "--", CliProgram()} + arguments,
                    {}, prepare);
}

bool CanRunAsAnotherUser() {
  return ::geteuid() == 0 && !QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty();
}

}  // namespace testsupport
