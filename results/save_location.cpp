/*
 * Proposes a save path from a file name, with refused and control characters turned into "_", in
 * the documents folder when it exists, else the home folder, and names a site by its host.
 */
#include "results/save_location.h"

#include "platform/ui/site_host.h"

#include <QDir>
#include <QStandardPaths>

namespace results {

QString ProposedSavePath(const QString& fileName) {
  QString name = fileName;
  static const QString kRefused = QStringLiteral("/\\:*?\"<>|");
  for (QChar& c : name)
    if (kRefused.contains(c) || c.category() == QChar::Other_Control) c = QLatin1Char('_');
  const QDir documents(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
  return QDir(documents.exists() ? documents.path() : QDir::homePath()).filePath(name);
}

QString SiteForFileName(const QString& webSite) {
  const QString host = platform::HostOfAddress(webSite);
  return host.isEmpty() ? webSite.trimmed() : host;
}

}  // namespace results
