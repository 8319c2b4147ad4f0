/*
 * Makes signature files for test updates by running the sign-update script as a child process. The
 * data is written to a temporary folder, and the ".sig" file the script leaves beside it is read
 * back. The variant with another key first has the script make a throwaway key, then signs with
 * that key.
 */
#include "tests/support/update_signing.h"

#include "tests/support/test_environment.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace testsupport {
namespace {

// The private key file of the tests' update key.
QString TestUpdateKeyFile() { return QStringLiteral(RANKSCOUT_TEST_UPDATE_KEY); }

// scripts/sign-update.
QString SignUpdateScript() { return QStringLiteral(RANKSCOUT_SIGN_UPDATE); }

// Runs sign-update with `arguments`; what it printed, and a test failure when it failed.
QByteArray RunSignUpdate(const QStringList& arguments) {
  QProcess run;
  run.start(SignUpdateScript(), arguments);
  // Waits up to 30 s. A timeout, a crash or a nonzero exit becomes a non-fatal test failure
  // carrying the script's error output, and whatever it printed is still returned.
  const bool finished = run.waitForFinished(30000);
  EXPECT_TRUE(finished && run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0)
      << run.readAllStandardError().toStdString();
  return run.readAllStandardOutput();
}

QByteArray SignatureBy(const QString& keyFile, const QByteArray& data) {
  QTemporaryDir folder;
  const QString file = folder.path() + QStringLiteral("/signed");
  WriteFile(file, data);
  RunSignUpdate({keyFile, file});
  // Read before `folder` goes out of scope, which removes the folder and the signed file with it.
  return FileContents(file + QStringLiteral(".sig"));
}

}  // namespace

QByteArray SignatureByTestKey(const QByteArray& data) { return SignatureBy(TestUpdateKeyFile(), data); }

QByteArray SignatureByAnotherKey(const QByteArray& data) {
  QTemporaryDir folder;
  const QString keyFile = folder.path() + QStringLiteral("/another.pem");
  // A new key for each call, kept in its own temporary folder, which is removed when the function
  // returns.
  RunSignUpdate({QStringLiteral("--new-key"), keyFile});
  return SignatureBy(keyFile, data);
}

}  // namespace testsupport
