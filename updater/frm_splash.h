#pragma once

#include "platform/web/signed_download.h"

#include <QString>
#include <QWidget>

#include <chrono>

class QLabel;

// The updater's one window: the splash picture with its notices. Loading it
// waits briefly, replaces the main program and starts it again.
class frmSplash : public QWidget {
  Q_OBJECT

 public:
  // `programFolder` holds "Rankscout.exe" and this updater.
  explicit frmSplash(QString programFolder, QWidget* parent = nullptr);

  void Form_Load();
  // Replaces "Rankscout.exe" with the server's: Verified when it did; else
  // what became of the last attempt's download.
  platform::SignedDownload UpdateRankscout();
  // Starts "Rankscout.exe" and ends the updater.
  [[noreturn]] void UpdateComplete();

  QLabel* Picture1;
  QLabel* Label1;
  QLabel* Label5;
  QLabel* Label6;
  QLabel* Label7;

  // The main program, which started the updater, ends during this wait.
  static constexpr std::chrono::milliseconds kStartWait{3000};
  static constexpr int kAttempts = 3;
  static constexpr std::chrono::milliseconds kRetryPause{2000};

  inline static const QString kReplaced = QStringLiteral("Updates were successful. Rankscout will restart.");
  inline static const QString kNotDownloaded =
      QStringLiteral("The new version of Rankscout could not be downloaded. Rankscout will restart unchanged.");
  inline static const QString kRefused = QStringLiteral(
      "The new version of Rankscout was refused because it could not be verified as genuine. Rankscout will "
      "restart unchanged.");

 protected:
  // Form_QueryUnload: closing the splash in any way ends the updater at once.
  void closeEvent(QCloseEvent* event) override;

 private:
  // One attempt: Verified when the new program is in place.
  platform::SignedDownload TryReplaceMainProgram();

  QString programFolder_;
};
