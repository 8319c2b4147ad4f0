#include "dialogs/frm_about.h"

#include "platform/process/program_identity.h"
#include "platform/process/program_start.h"
#include "platform/ui/message_box.h"
#include "platform/ui/one_open_window.h"
#include "platform/ui/rule_line.h"
#include "platform/ui/window_font.h"
#include "platform/ui/window_measures.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QStandardPaths>

namespace {

// The desktops' system-information programs, looked for on PATH in this
// order: KDE's Info Center, the About page of GNOME's Settings, and the
// hardware and system profilers HardInfo 2 and HardInfo.
struct SystemInformationProgram {
  QString name;
  QStringList arguments;
};
// The order matters: the loop below starts only the first program it finds.
const SystemInformationProgram kSystemInformationPrograms[] = {
    {QStringLiteral("kinfocenter"), {}},
    {QStringLiteral("gnome-control-center"), {QStringLiteral("info-overview")}},
    {QStringLiteral("hardinfo2"), {}},
    {QStringLiteral("hardinfo"), {}},
};

// Assembled once, when the file's statics are initialised, rather than for each window.
const QString kDisclaimer = QStringLiteral(
    "Warning: this program is protected by copyright law, as set out under Help. Copying or "
    "passing on the program or any part of it without the maker's written consent is not allowed.\n"
    "\u00A9 ") + platform::MakerName() + QStringLiteral(". All rights reserved.");

// Sets the name and a geometry converted from twips. There is no layout, so positions hold only
// because the dialog's size is fixed.
template <typename Widget>
Widget* Place(Widget* widget, const char* name, int left, int top, int width, int height) {
  widget->setObjectName(QLatin1String(name));
  widget->setGeometry(platform::TwipsRect(left, top, width, height));
  return widget;
}

// Sets the palette's text colour so these labels stay black whatever the style's default colour
// is.
void MakeBlack(QLabel& label) {
  QPalette palette = label.palette();
  palette.setColor(QPalette::WindowText, Qt::black);
  label.setPalette(palette);
}

// A line from x 120 to x 6000 twips at `top`, `pixels` thick.
void AddRuleLine(QWidget* parent, int index, int top, const QColor& colour, int pixels) {
  QFrame* line = platform::MakeRuleLine(
      parent, QRect(platform::Twips(120), platform::Twips(top), platform::Twips(6000) - platform::Twips(120), pixels),
      colour);
  line->setObjectName(QStringLiteral("ruleLine%1").arg(index));
}

void ShowSystemInformationUnavailable() {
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
  setWindowTitle(QStringLiteral("About ") + platform::ProgramTitle());

  QLabel* icon = Place(new QLabel(this), "iconPicture", 360, 240, 495, 495);
  icon->setPixmap(QPixmap(QStringLiteral(":/dialogs/about_icon.png")));
  icon->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  QLabel* maker = Place(new QLabel(platform::MakerName(), this), "makerLabel", 1680, 120, 3165, 480);
  maker->setFont(platform::ArialFont(18, true));
  MakeBlack(*maker);

  QLabel* productName =
      Place(new QLabel(platform::ProgramTitle(), this), "productNameLabel", 2160, 600, 1935, 375);
  productName->setFont(platform::ArialFont(12, true));

  const platform::VersionNumbers version = platform::ProgramVersionNumbers();
  Place(new QLabel(dialogs::VersionLabel(version.major, version.minor, version.revision), this), "versionLabel",
        1050, 1440, 1485, 225);

  QLabel* notice = Place(new QLabel(kDisclaimer, this), "noticeLabel", 240, 3240, 3870, 1065);
  notice->setWordWrap(true);
  notice->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  MakeBlack(*notice);

  QPushButton* ok = Place(new QPushButton(QStringLiteral("OK"), this), "okButton", 4680, 3240, 1260, 345);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QWidget::close);

  QPushButton* systemInfo =
      Place(new QPushButton(QStringLiteral("&System Info..."), this), "systemInfoButton", 4680, 3840, 1245, 345);
  connect(systemInfo, &QPushButton::clicked, this, &frmAbout::StartSystemInformation);

  const QColor grey(128, 128, 128);
  AddRuleLine(this, 0, 1080, Qt::white, 2);
  AddRuleLine(this, 1, 1200, grey, 1);
  AddRuleLine(this, 2, 2880, Qt::white, 2);
  AddRuleLine(this, 3, 3000, grey, 1);

  setTabOrder(ok, systemInfo);
  ok->setFocus();
  platform::CentreOnScreen(*this);
}

// Routes Escape through close(), so closeEvent unregisters the window, which is then deleted on
// close.
void frmAbout::reject() { close(); }

void frmAbout::StartSystemInformation() {
  for (const SystemInformationProgram& program : kSystemInformationPrograms) {
    const QString path = QStandardPaths::findExecutable(program.name);
    if (path.isEmpty()) continue;
    // The first one found is the desktop's; should it not start, the user is told.
    if (!platform::StartDetached(path, program.arguments)) ShowSystemInformationUnavailable();
    return;
  }
  // Reached only when none of the programs is on PATH.
  ShowSystemInformationUnavailable();
}

void frmAbout::closeEvent(QCloseEvent* event) {
  // The tracker drops the window before it is deleted, so LoadedAbout stops returning it.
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
