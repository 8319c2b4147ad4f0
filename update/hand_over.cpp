#include "update/hand_over.h"

#include "platform/process/event_wait.h"
#include "platform/process/locations.h"
#include "platform/process/program_identity.h"
#include "platform/process/program_start.h"
#include "platform/ui/message_box.h"
#include "search/search_state.h"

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
  using namespace RankscoutMod;
  TempFileName = platform::UpdaterFileName();
  PageUrl = platform::UpdaterAddress();
  // Only the updater just downloaded and verified is started: a download that
  // fails or does not verify leaves no "Updater.exe", not even an older one.
  download = DownloadUpdater(PageUrl, TempFileName);
  if (download != platform::SignedDownload::Verified) return false;
  platform::PauseWithEvents(kHandOverWait);
  return platform::StartDetached(QDir(mainWindow.programFolder).filePath(platform::UpdaterFileName()), {},
                                 platform::FirstWindow::Minimized);
}

}  // namespace

void UpdateRankscout(const MainWindowLink& mainWindow) {
  QDir::setCurrent(mainWindow.programFolder);
  platform::SignedDownload download = platform::SignedDownload::NotDownloaded;
  if (platform::RetryWithPauses(kHandOverAttempts, kHandOverRetryPause,
                               [&] { return StartUpdater(mainWindow, download); })) {
    if (mainWindow.window) mainWindow.window->close();
    if (mainWindow.mnuExit_Click) mainWindow.mnuExit_Click();
    return;
  }
  // The page dump of later searches and checks must not land in the updater's name.
  RankscoutMod::TempFileName = platform::PageDumpFileName();
  platform::MsgBox(download == platform::SignedDownload::NotVerified ? kUpdaterRefused : kUpdaterNotDownloaded,
                   platform::MsgBoxButtons::OK, platform::ProgramTitle());
}

}  // namespace update
