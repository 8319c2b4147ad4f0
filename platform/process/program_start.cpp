/*
 * Starts a detached process with a fresh copy of this process's environment, and passes the
 * first-window style through kFirstWindowVariable. StartedFirstWindow reads that value back in the
 * started program.
 */
#include "platform/process/program_start.h"

#include <QProcess>
#include <QProcessEnvironment>

namespace platform {
namespace {

const QString kMinimized = QStringLiteral("2");

}  // namespace

bool StartDetached(const QString& program, const QStringList& arguments, FirstWindow firstWindow) {
  QProcess process;
  process.setProgram(program);
  process.setArguments(arguments);
  // Set for each start, so no program inherits how this one was started.
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove(QString::fromLatin1(kFirstWindowVariable));
  if (firstWindow == FirstWindow::Minimized) environment.insert(QString::fromLatin1(kFirstWindowVariable), kMinimized);
  process.setProcessEnvironment(environment);
  return process.startDetached();
}

FirstWindow StartedFirstWindow() {
  // An unset variable, or any value other than "2", means a normal window.
  return qEnvironmentVariable(kFirstWindowVariable) == kMinimized ? FirstWindow::Minimized : FirstWindow::Normal;
}

}  // namespace platform
