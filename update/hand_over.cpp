#include "update/hand_over.h"

#include "platform/process/event_wait.h"
#include "platform/process/locations.h"
#include "platform/process/program_identity.h"
#include "platform/process/program_start.h"
#include "platform/ui/message_box.h"
#include "platform/web/url_download.h"
#include "search/search_state.h"

#include <QDir>
#include <QFile>

namespace RankscoutMod {

bool DownloadUpdater(const QString& url, const QString& localPath) {
  return platform::DownloadNewestToFile(url, localPath);
}

}  // namespace RankscoutMod

namespace update {
namespace {

// One attempt; true when the updater was started.
bool StartUpdater(const MainWindowLink& mainWindow) {
  using namespace RankscoutMod;
  TempFileName = platform::UpdaterFileName();
  PageUrl = platform::UpdaterAddress();
  DownloadUpdater(PageUrl, TempFileName);
  // The download's answer is not trusted; the file is. An updater left from
  // an earlier update passes too, and does the same work.
  if (!QFile(TempFileName).open(QIODevice::ReadOnly)) return false;
  platform::PauseWithEvents(kHandOverWait);
  return platform::StartProgram(mainWindow.programFolder + QLatin1Char('\\') + platform::UpdaterFileName(),
                                platform::WindowStyle::MinimizedFocus) != 0;
}

}  // namespace

void UpdateRankscout(const MainWindowLink& mainWindow) {
  QDir::setCurrent(mainWindow.programFolder);
  if (platform::RetryWithPauses(kHandOverAttempts, kHandOverRetryPause,
                               [&mainWindow] { return StartUpdater(mainWindow); })) {
    if (mainWindow.window) mainWindow.window->close();
    if (mainWindow.mnuExit_Click) mainWindow.mnuExit_Click();
    return;
  }
  // The page dump of later searches and checks must not land in the updater's name.
  RankscoutMod::TempFileName = platform::PageDumpFileName();
  platform::MsgBox(QStringLiteral("The update could not be downloaded. Rankscout will carry on with the "
                                  "version you have; please try Help, Update later."),
                   platform::MsgBoxButtons::OK, platform::ProgramTitle());
}

}  // namespace update
