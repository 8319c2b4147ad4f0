#include "dialogs/frm_about.h"

#include "platform/process/ansi_text.h"
#include "platform/process/program_identity.h"
#include "platform/process/program_start.h"
#include "platform/process/windows_directory.h"
#include "platform/ui/message_box.h"
#include "platform/ui/one_open_window.h"
#include "platform/ui/rule_line.h"
#include "platform/ui/window_font.h"
#include "platform/ui/window_measures.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include <cstdint>
#include <vector>

namespace {

// The access the tool's location has always been read with.
constexpr std::uint32_t kKeyAllAccess = 0x2003F;
constexpr std::uint32_t kValueBufferSize = 1024;

const char kSysInfoKey[] = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
const char kSysInfoValue[] = "PATH";
const char kSysInfoLocationKey[] = "SOFTWARE\\Microsoft\\Shared Tools Location";
const char kSysInfoLocationValue[] = "MSINFO";
const char kSysInfoProgram[] = "\\MSINFO32.EXE";

const QString kDisclaimer = QStringLiteral(
    "Warning: this program is protected by copyright law, as set out under Help. Copying or "
    "passing on the program or any part of it without the maker's written consent is not allowed.\n"
    "\u00A9 ") + platform::MakerName() + QStringLiteral(". All rights reserved.");

template <typename Widget>
Widget* Place(Widget* widget, const char* name, int left, int top, int width, int height) {
  widget->setObjectName(QLatin1String(name));
  widget->setGeometry(platform::TwipsRect(left, top, width, height));
  return widget;
}

void MakeBlack(QLabel& label) {
  QPalette palette = label.palette();
  palette.setColor(QPalette::WindowText, Qt::black);
  label.setPalette(palette);
}

// A line from x 120 to x 6000 twips at `top`, `pixels` thick.
QFrame* MakeLine(QWidget* parent, int index, int top, const QColor& colour, int pixels) {
  QFrame* line = platform::MakeRuleLine(
      parent, QRect(platform::Twips(120), platform::Twips(top), platform::Twips(6000) - platform::Twips(120), pixels),
      colour);
  line->setObjectName(QStringLiteral("Line1_%1").arg(index));
  return line;
}

void ShowSysInfoUnavailable() {
  platform::MsgBox(QStringLiteral("System Information Is Unavailable At This Time"), platform::MsgBoxButtons::OK,
                   platform::ProgramTitle());
}

platform::OneOpenWindow<frmAbout>& Loaded() {
  static platform::OneOpenWindow<frmAbout> window;
  return window;
}

}  // namespace

frmAbout::frmAbout()
    : QDialog(nullptr, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                           Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("frmAbout"));
  setAttribute(Qt::WA_DeleteOnClose);
  setFixedSize(platform::TwipsSize(6165, 4515));

  Picture1 = Place(new QLabel(this), "Picture1", 360, 240, 495, 495);
  Picture1->setPixmap(QPixmap(QStringLiteral(":/dialogs/about_icon.png")));
  Picture1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  lblTitle = Place(new QLabel(platform::MakerName(), this), "lblTitle", 1680, 120, 3165, 480);
  lblTitle->setFont(platform::ArialFont(18, true));
  MakeBlack(*lblTitle);

  lblProductName = Place(new QLabel(platform::ProgramTitle(), this), "lblProductName", 2160, 600, 1935, 375);
  lblProductName->setFont(platform::ArialFont(12, true));

  lblVersion = Place(new QLabel(this), "lblVersion", 1050, 1440, 1485, 225);

  lblDisclaimer = Place(new QLabel(kDisclaimer, this), "lblDisclaimer", 240, 3240, 3870, 1065);
  lblDisclaimer->setWordWrap(true);
  lblDisclaimer->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  MakeBlack(*lblDisclaimer);

  cmdOK = Place(new QPushButton(QStringLiteral("OK"), this), "cmdOK", 4680, 3240, 1260, 345);
  cmdOK->setDefault(true);
  connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);

  cmdSysInfo = Place(new QPushButton(QStringLiteral("&System Info..."), this), "cmdSysInfo", 4680, 3840, 1245, 345);
  connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::cmdSysInfo_Click);

  const QColor grey(128, 128, 128);
  Line1 = {MakeLine(this, 0, 1080, Qt::white, 2), MakeLine(this, 1, 1200, grey, 1),
           MakeLine(this, 2, 2880, Qt::white, 2), MakeLine(this, 3, 3000, grey, 1)};

  setTabOrder(cmdOK, cmdSysInfo);
  cmdOK->setFocus();

  Form_Load();
}

void frmAbout::Form_Load() {
  platform::CentreOnScreen(*this);
  setWindowTitle(QStringLiteral("About ") + platform::ProgramTitle());
  const platform::VersionNumbers version = platform::ProgramVersionNumbers();
  lblVersion->setText(dialogs::VersionLabel(version.major, version.minor, version.revision));
}

void frmAbout::cmdOK_Click() { close(); }

void frmAbout::reject() { cmdOK_Click(); }

void frmAbout::cmdSysInfo_Click() { StartSysInfo(); }

void frmAbout::StartSysInfo() {
  QString sysInfoPath;
  if (!GetKeyValue(platform::HKEY_LOCAL_MACHINE, QLatin1String(kSysInfoKey), QLatin1String(kSysInfoValue),
                   sysInfoPath)) {
    if (!GetKeyValue(platform::HKEY_LOCAL_MACHINE, QLatin1String(kSysInfoLocationKey),
                     QLatin1String(kSysInfoLocationValue), sysInfoPath)) {
      ShowSysInfoUnavailable();
      return;
    }
    sysInfoPath += QLatin1String(kSysInfoProgram);
    if (!QFileInfo(platform::NativePath(sysInfoPath)).isFile()) {
      ShowSysInfoUnavailable();
      return;
    }
  }
  if (platform::StartProgram(sysInfoPath, platform::WindowStyle::NormalFocus) == 0) ShowSysInfoUnavailable();
}

bool frmAbout::GetKeyValue(platform::HKEY keyRoot, const QString& keyName, const QString& subKeyRef,
                           QString& keyVal) {
  platform::HKEY key = 0;
  if (platform::RegOpenKeyExA(keyRoot, platform::ToAnsi(keyName).constData(), 0, kKeyAllAccess, &key) !=
      platform::ERROR_SUCCESS) {
    keyVal.clear();
    return false;
  }

  std::vector<char> buffer(kValueBufferSize, '\0');
  std::uint32_t length = kValueBufferSize;
  std::uint32_t type = platform::REG_NONE;
  const std::int32_t queried =
      platform::RegQueryValueExA(key, platform::ToAnsi(subKeyRef).constData(), nullptr, &type,
                                 reinterpret_cast<std::uint8_t*>(buffer.data()), &length);
  platform::RegCloseKey(key);
  if (queried != platform::ERROR_SUCCESS) {
    keyVal.clear();
    return false;
  }

  QByteArray data(buffer.data(), static_cast<qsizetype>(length));
  if (data.endsWith('\0')) data.chop(1);
  if (type == platform::REG_SZ) {
    keyVal = platform::FromAnsi(data);
  } else if (type == platform::REG_DWORD) {
    keyVal = QString::number(platform::DwordFromData(data));
  }
  return true;
}

void frmAbout::closeEvent(QCloseEvent* event) {
  Loaded().Unloading(this);
  event->accept();
}

namespace dialogs {

QString VersionLabel(int major, int minor, int revision) {
  return QStringLiteral("Version ") + platform::VersionText(major, minor, revision);
}

frmAbout* ShowAbout() {
  return Loaded().Show([] { return new frmAbout; });
}

frmAbout* LoadedAbout() { return Loaded().Loaded(); }

}  // namespace dialogs
