#include "update/hand_over.h"

#include "platform/process/event_wait.h"
#include "platform/process/locations.h"
#include "platform/process/program_identity.h"
#include "platform/process/program_start.h"
#include "platform/ui/message_box.h"

#include <QDir>

namespace RankscoutMod {

platform::SignedDownload DownloadUpdater(const QString& url, const QString& localPath) {
  return platform::DownloadSignedFile(url, localPath);
}

}  // namespace RankscoutMod

namespace update {
namespace {

// One attempt; true when the updater was started. `download` says what became of its download.
bool StartUpdater(const MainWindowLink& mainWindow, platform::SignedDownload& download) {
  // Only the updater just downloaded and verified is started: a download that
  // fails or does not verify leaves no "Updater.exe", not even an older one.
  download = RankscoutMod::DownloadUpdater(platform::UpdaterAddress(), platform::UpdaterFileName());
  if (download != platform::SignedDownload::Verified) return false;
  platform::PauseWithEvents(mainWindow.timings.handOverWait);
  return platform::StartDetached(QDir(mainWindow.programFolder).filePath(platform::UpdaterFileName()), {},
                                 platform::FirstWindow::Minimized);
}

}  // namespace

void UpdateRankscout(const MainWindowLink& mainWindow) {
  QDir::setCurrent(mainWindow.programFolder);
  platform::SignedDownload download = platform::SignedDownload::NotDownloaded;
  if (platform::RetryWithPauses(kHandOverAttempts, mainWindow.timings.handOverRetryPause,
                               [&] { return StartUpdater(mainWindow, download); })) {
    if (mainWindow.window) mainWindow.window->close();
    if (mainWindow.exitProgram) mainWindow.exitProgram();
    return;
  }
  platform::MsgBox(download == platform::SignedDownload::NotVerified ? kUpdaterRefused : kUpdaterNotDownloaded,
                   platform::MsgBoxButtons::OK, platform::ProgramTitle());
}

}  // namespace update
