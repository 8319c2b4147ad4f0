#include "updater/updater_module.h"

#include "updater/frm_splash.h"

#include "platform/web/url_download.h"

#include <QCoreApplication>
#include <QDir>

namespace Updater {

void Main() {
  auto* splash = new frmSplash(QCoreApplication::applicationDirPath());
  QDir::setCurrent(QCoreApplication::applicationDirPath());
  splash->Form_Load();
}

bool DownloadMainProgram(const QString& url, const QString& localPath) {
  return platform::DownloadNewestToFile(url, localPath);
}

}  // namespace Updater
