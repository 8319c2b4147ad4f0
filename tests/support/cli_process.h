#pragma once

#include <QByteArray>
#include <QProcess>
#include <QStringList>

#include <functional>

namespace testsupport {

// The built rankscout-cli.
QString CliProgram();

struct CliRun {
  int exitCode = -1;
  bool crashed = false;
  QByteArray out;
  QByteArray err;
};

// Runs rankscout-cli with `arguments` in this process's environment, events
// running meanwhile (an in-process fake web keeps answering); `prepare` acts
// on the process before it starts, `started` once it runs.
CliRun RunCli(const QStringList& arguments, const std::function<void(QProcess&)>& started = {},
              const std::function<void(QProcess&)>& prepare = {});

}  // namespace testsupport
