#pragma once

#include "platform/process/timings.h"
#include "platform/web/signed_download.h"

#include <QString>
#include <QWidget>

#include <chrono>

// The updater's one window: the splash picture with its notices. Its labels
// carry object names: "splashPicture", "trademarkLabel", "copyrightLabel",
// "makerLabel" and "copyingNoticeLabel".
class frmSplash : public QWidget {
  Q_OBJECT

 public:
  // `programFolder` holds "Rankscout.exe" and this updater; `timings` has its pauses.
  explicit frmSplash(QString programFolder, const platform::Timings& timings = {}, QWidget* parent = nullptr);

  // Shows the splash, waits briefly, replaces the main program, tells the user
  // how that went and starts the main program again.
  [[noreturn]] void UpdateAndRestart();
  // Replaces "Rankscout.exe" with the server's: Verified when it did; else
  // what became of the last attempt's download.
  platform::SignedDownload UpdateRankscout();
  // Starts "Rankscout.exe" and ends the updater.
  [[noreturn]] void UpdateComplete();

  static constexpr int kAttempts = 3;

  inline static const QString kReplaced = QStringLiteral("Updates were successful. Rankscout will restart.");
  inline static const QString kNotDownloaded =
      QStringLiteral("The new version of Rankscout could not be downloaded. Rankscout will restart unchanged.");
  inline static const QString kRefused = QStringLiteral(
      "The new version of Rankscout was refused because it could not be verified as genuine. Rankscout will "
      "restart unchanged.");

 protected:
  // Closing the splash in any way ends the updater at once.
  void closeEvent(QCloseEvent* event) override;

 private:
  // One attempt: Verified when the new program is in place.
  platform::SignedDownload TryReplaceMainProgram();

  QString programFolder_;
  platform::Timings timings_;
};
