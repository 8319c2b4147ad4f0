#pragma once

#include "platform/web/signed_download.h"

#include <QString>

namespace Updater {

// The start procedure of the updater program.
void Main();

// Downloads `url` into `localPath`, always from the server, and keeps it only
// when its signature verifies against the program's update key.
platform::SignedDownload DownloadMainProgram(const QString& url, const QString& localPath);

}  // namespace Updater
