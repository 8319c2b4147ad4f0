// Benchmarks run with their own empty XDG folders, so the user's cache and
// cookies are never touched, and with a Qt application for the event loop.

#include "tests/support/test_environment.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
  QTemporaryDir root;
  testsupport::PointXdgFoldersAt(root.path());
  QDir::setCurrent(root.path());
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
