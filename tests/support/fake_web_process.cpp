#include "tests/support/fake_web_process.h"

namespace testsupport {

QString FakeWebProgram() { return QStringLiteral(RANKSCOUT_FAKE_WEB); }

FakeWebProcess::FakeWebProcess(const QString& scriptFile, const QStringList& arguments) {
  process_.start(FakeWebProgram(), QStringList{scriptFile} + arguments);
  // It tells its port on the first line once it listens.
  if (process_.waitForReadyRead(10000)) port_ = quint16(process_.readLine().trimmed().toUInt());
}

FakeWebProcess::~FakeWebProcess() {
  process_.terminate();
  process_.waitForFinished(5000);
}

QString FakeWebProcess::ProxyUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(port_); }

}  // namespace testsupport
