/*
 * Splash window of the updater, and the steps that replace the main program. UpdateAndRestart
 * shows the window and pauses while the main program ends. It then downloads the main program
 * beside itself under a .download name, retrying a bounded number of times; a verified download
 * takes the old program's permissions and is renamed over it. The outcome of the last attempt
 * picks the message shown, after which the main program is started minimised and the updater ends.
 * Closing the window ends the updater at once.
 */
#include "updater/frm_splash.h"

#include "updater/updater_module.h"

#include "platform/process/end_program.h"
#include "platform/process/event_wait.h"
#include "platform/process/locations.h"
#include "platform/process/program_identity.h"
#include "platform/process/program_start.h"
#include "platform/ui/first_window.h"
#include "platform/ui/message_box.h"
#include "platform/ui/window_font.h"
#include "platform/ui/window_measures.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QLabel>

#include <filesystem>
#include <system_error>

namespace {

const QString kTitle = platform::ProgramTitle();
const QString kMainProgram = platform::MainProgramFileName();
// The download lands beside the program, so that putting it in place is one rename.
const QString kDownloadFile = kMainProgram + QStringLiteral(".download");

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int left, int top, int width,
                  int height) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QLatin1String(name));
  label->setGeometry(platform::TwipsRect(left, top, width, height));
  return label;
}

// White, with the picture showing through around the letters.
void StandOnPicture(QLabel* label) {
  label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
}

// Arial bold 8.25 points, standing on the picture.
void MakeNotice(QLabel* label) {
  label->setFont(platform::ArialFont(8.25, true));
  StandOnPicture(label);
}

// Used when no old program exists to copy permissions from: read, write and execute for the owner,
// read and execute for group and others.
constexpr QFileDevice::Permissions kFreshProgramPermissions =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadUser |
    QFileDevice::WriteUser | QFileDevice::ExeUser | QFileDevice::ReadGroup | QFileDevice::ExeGroup |
    QFileDevice::ReadOther | QFileDevice::ExeOther;

}  // namespace

frmSplash::frmSplash(QString programFolder, const platform::Timings& timings, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      programFolder_(std::move(programFolder)),
      timings_(timings) {
  setObjectName(QStringLiteral("frmSplash"));
  setWindowTitle(QString());
  setFixedSize(platform::TwipsSize(7095, 3975));

  // The window and its picture both measure 7095 by 3975 twips, so the picture fills the client
  // area.
  QLabel* picture = MakeLabel(this, "splashPicture", QString(), 0, 0, 7095, 3975);
  picture->setPixmap(QPixmap(QStringLiteral(":/updater/splash.jpg")));
  picture->setScaledContents(true);

  QLabel* trademark = MakeLabel(this, "trademarkLabel", QStringLiteral("TM"), 840, 240, 255, 135);
  QFont small(QStringLiteral("Small Fonts"));
  small.setPointSizeF(5.25);
  trademark->setFont(small);
  // The mark stands on the picture beside the logo, as the notices do.
  StandOnPicture(trademark);

  QLabel* copyright = MakeLabel(this, "copyrightLabel", QStringLiteral("Copyright \u00A9 2024"), 5520, 2280, 1455, 255);
  QLabel* maker = MakeLabel(this, "makerLabel", platform::MakerName(), 5520, 2520, 1455, 255);
  QLabel* notice =
      MakeLabel(this, "copyingNoticeLabel",
                QStringLiteral("Unauthorised copying or distribution of this program is prohibited by law."), 1560,
                3360, 3735, 435);
  for (QLabel* label : {copyright, maker, notice}) MakeNotice(label);
  notice->setWordWrap(true);
}

void frmSplash::UpdateAndRestart() {
  // kMainProgram and kDownloadFile are used below without a folder, so they are resolved against
  // this current folder.
  QDir::setCurrent(programFolder_);
  platform::CentreOnScreen(*this);
  platform::ShowFirstWindow(*this);
  // The main program, which started the updater, ends during this wait.
  platform::PauseWithEvents(timings_.updaterStartWait);
  const platform::SignedDownload outcome = UpdateRankscout();
  // Verified means the new program is in place, and NotVerified means a download failed its
  // signature check. Anything else, including a failed rename, is reported as not downloaded.
  platform::MsgBox(outcome == platform::SignedDownload::Verified      ? kReplaced
                   : outcome == platform::SignedDownload::NotVerified ? kRefused
                                                                      : kNotDownloaded,
                   platform::MsgBoxButtons::OK, kTitle);
  UpdateComplete();
}

platform::SignedDownload frmSplash::UpdateRankscout() {
  platform::SignedDownload outcome = platform::SignedDownload::NotDownloaded;
  // Each attempt overwrites outcome, so what is returned is the result of the last attempt run.
  platform::RetryWithPauses(kAttempts, timings_.updaterRetryPause, [this, &outcome] {
    outcome = TryReplaceMainProgram();
    return outcome == platform::SignedDownload::Verified;
  });
  return outcome;
}

// The old program stays in place unless a whole new one, signed with the
// update key, is there to take its place.
platform::SignedDownload frmSplash::TryReplaceMainProgram() {
  const platform::SignedDownload download =
      Updater::DownloadMainProgram(platform::MainProgramAddress(), kDownloadFile);
  if (download != platform::SignedDownload::Verified) return download;
  const QFileInfo old(kMainProgram);
  // Giving the download the old file's permissions keeps the program runnable after the rename, as
  // the old one was.
  QFile::setPermissions(kDownloadFile, old.exists() ? old.permissions() : kFreshProgramPermissions);
  std::error_code error;
  // A rename within one folder puts the new file in place in a single step, replacing the old one,
  // so the old program is only lost once the new one stands in its name.
  std::filesystem::rename(QFile::encodeName(kDownloadFile).toStdString(),
                          QFile::encodeName(kMainProgram).toStdString(), error);
  if (error) {
    // A failed rename leaves the old program in place and removes the download, and it is counted
    // as not downloaded so the next attempt starts afresh.
    QFile::remove(kDownloadFile);
    return platform::SignedDownload::NotDownloaded;
  }
  QFile check(kMainProgram);
  // The new program must open for reading before the attempt counts as verified.
  return check.open(QIODevice::ReadOnly) ? platform::SignedDownload::Verified : platform::SignedDownload::NotDownloaded;
}

void frmSplash::UpdateComplete() {
  // Runs whether or not the update succeeded, so the user gets the old or the new program back.
  if (!platform::StartDetached(QDir(programFolder_).filePath(kMainProgram), {}, platform::FirstWindow::Minimized)) {
    platform::MsgBox(QStringLiteral("Rankscout could not be started."), platform::MsgBoxButtons::OK, kTitle);
  }
  platform::EndProgram();
}

// Closing the splash by any means ends the updater through EndProgram.
void frmSplash::closeEvent(QCloseEvent* event) {
  event->accept();
  platform::EndProgram();
}
