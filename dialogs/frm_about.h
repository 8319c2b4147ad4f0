#pragma once

#include <QDialog>
#include <QString>

class QCloseEvent;

// The About window: name, version and legal notice, and the button that starts
// the desktop's system-information program. Tests find its widgets by their
// object names: iconPicture, makerLabel, productNameLabel, versionLabel,
// noticeLabel, okButton, systemInfoButton and ruleLine0 to ruleLine3.
class frmAbout : public QDialog {
  Q_OBJECT

 public:
  frmAbout();

 public slots:
  // Esc closes the window as OK does.
  void reject() override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  // Starts the first system-information program found on PATH, or says that
  // there is none.
  void StartSystemInformation();
};

namespace dialogs {

// "Version " and the three numbers in plain decimal, joined by ".".
QString VersionLabel(int major, int minor, int revision);

// The Help menu's "About": shows the loaded window again, or a new one, not modal.
frmAbout* ShowAbout();
// The loaded About window, or nullptr once it is unloaded.
frmAbout* LoadedAbout();

}  // namespace dialogs
