/*
 * Starts the updater by building its splash over the program folder, and wraps the signed download
 * of the main program.
 */
#include "updater/updater_module.h"

#include "updater/frm_splash.h"

#include "platform/web/signed_download.h"

#include <QCoreApplication>
#include <QDir>

namespace Updater {

void Main() {
  auto* splash = new frmSplash(QCoreApplication::applicationDirPath());
  // Relative paths then resolve in the updater's own folder.
  QDir::setCurrent(QCoreApplication::applicationDirPath());
  splash->UpdateAndRestart();
}

platform::SignedDownload DownloadMainProgram(const QString& url, const QString& localPath) {
  return platform::DownloadSignedFile(url, localPath);
}

}  // namespace Updater
