#include "tests/support/cli_process.h"

#include "platform/process/event_wait.h"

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
  if (!process.waitForStarted(10000)) return run;
  if (started) started(process);
  const QDeadlineTimer deadline(std::chrono::minutes(2));
  while (process.state() != QProcess::NotRunning && !deadline.hasExpired())
    platform::WaitForNextEvent(deadline);
  run.crashed = process.exitStatus() == QProcess::CrashExit;
  run.exitCode = process.exitCode();
  run.out = process.readAllStandardOutput();
  run.err = process.readAllStandardError();
  return run;
}

std::vector<QStringList> CsvRecords(const QByteArray& csv) {
  const QString text = QString::fromUtf8(csv);
  std::vector<QStringList> records;
  QStringList record;
  QString field;
  bool quoted = false;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (quoted) {
      if (c == QLatin1Char('"') && i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
        field += c;
        ++i;
      } else if (c == QLatin1Char('"')) {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == QLatin1Char('"')) {
      quoted = true;
    } else if (c == QLatin1Char(',')) {
      record << field;
      field.clear();
    } else if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) {
      records.push_back(record << field);
      record.clear();
      field.clear();
      ++i;
    } else {
      field += c;
    }
  }
  return records;
}

}  // namespace testsupport
