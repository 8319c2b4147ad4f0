#pragma once

#include "platform/registry/registry.h"

#include <QDialog>
#include <QString>

#include <array>

class QCloseEvent;
class QFrame;
class QLabel;
class QPushButton;

// The About window: name, version and legal notice, and the button that starts
// the system's System Information tool. The controls carry their names.
class frmAbout : public QDialog {
  Q_OBJECT

 public:
  frmAbout();

  void cmdOK_Click();
  void cmdSysInfo_Click();

  // Starts the System Information tool, or says that it is unavailable.
  void StartSysInfo();

  // Reads the value `subKeyRef` of `keyName` under `keyRoot` into `keyVal`:
  // a string as text, a DWORD as decimal text; any other type leaves `keyVal`
  // as it was. False, with `keyVal` emptied, when the value cannot be read.
  static bool GetKeyValue(platform::HKEY keyRoot, const QString& keyName, const QString& subKeyRef,
                          QString& keyVal);

  QLabel* Picture1;
  QLabel* lblTitle;
  QLabel* lblProductName;
  QLabel* lblVersion;
  QLabel* lblDisclaimer;
  QPushButton* cmdOK;
  QPushButton* cmdSysInfo;
  std::array<QFrame*, 4> Line1;

 public slots:
  // Esc: the cancel button is cmdOK.
  void reject() override;

 protected:
  void closeEvent(QCloseEvent* event) override;  // Form_Unload

 private:
  void Form_Load();
};

namespace dialogs {

// "Version " and the three numbers in plain decimal, joined by ".".
QString VersionLabel(int major, int minor, int revision);

// The Help menu's "About": shows the loaded window again, or a new one, not modal.
frmAbout* ShowAbout();
// The loaded About window, or nullptr once it is unloaded.
frmAbout* LoadedAbout();

}  // namespace dialogs
