#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace testsupport {

// The fake web program, as end-to-end tests and benchmarks start it.
QString FakeWebProgram();

// The fake web as its own process, serving `scriptFile` (see FakeWeb::LoadScript);
// `arguments` follow the script, such as "--log" and a file. It ends with this object.
class FakeWebProcess {
 public:
  explicit FakeWebProcess(const QString& scriptFile, const QStringList& arguments = {});
  ~FakeWebProcess();
  FakeWebProcess(const FakeWebProcess&) = delete;
  FakeWebProcess& operator=(const FakeWebProcess&) = delete;

  // The port it listens on; 0 when it did not start.
  quint16 port() const { return port_; }
  QString ProxyUrl() const;
  // What it said on its error output, for a test that failed to start it.
  QByteArray ErrorOutput() { return process_.readAllStandardError(); }

 private:
  QProcess process_;
  quint16 port_ = 0;
};

}  // namespace testsupport
