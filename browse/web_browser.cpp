#include "browse/web_browser.h"

#include "browse/desktop_browser.h"
#include "browse/windows_drive.h"
#include "platform/process/program_identity.h"
#include "platform/process/program_start.h"
#include "platform/ui/message_box.h"

#include <QRegularExpression>
#include <QUrl>

namespace browse {
namespace {

// Tried in this order, each after the Windows drive letter.
constexpr const char* kBrowserPaths[] = {
    ":\\Program Files\\Internet Explorer\\IExplore",
    ":\\Program Files\\netscape\\navigator\\program\\netscape",
    // This browser's place names its folder; the program in it is firefox.exe.
    ":\\Program Files\\Mozilla Firefox\\firefox",
};

QString CommandLine(const char* path, const QString& address) {
  QString line = WindowsDrive() + QLatin1String(path);
  if (!address.isEmpty()) line += QLatin1Char(' ') + address;
  return line;
}

// The address as typed names a site; a browser needs to be told it is on the web.
QUrl DesktopUrl(const QString& address) {
  static const QRegularExpression kScheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*://"));
  const bool hasScheme = kScheme.match(address).hasMatch();
  return QUrl(hasScheme ? address : QStringLiteral("http://") + address, QUrl::TolerantMode);
}

void Tell(const QString& message) { platform::MsgBox(message, platform::MsgBoxButtons::OK, platform::ProgramTitle()); }

}  // namespace

QString BrowserAddress(const QString& webSiteText) {
  for (qsizetype place = 2; place <= 5 && place <= webSiteText.size(); ++place) {
    if (webSiteText[webSiteText.size() - place] == QLatin1Char('.')) return webSiteText;
  }
  return {};
}

void StartWebBrowser(const QString& webSiteText) {
  const QString address = BrowserAddress(webSiteText);
  for (const char* path : kBrowserPaths) {
    if (platform::StartProgram(CommandLine(path, address), platform::WindowStyle::NormalFocus) != 0) return;
  }
  // None of the three is installed here: the desktop's browser needs an address to open.
  if (address.isEmpty()) {
    Tell(QStringLiteral("Type a web site such as example.com to open it in your web browser."));
    return;
  }
  if (!OpenInDesktopBrowser(DesktopUrl(address))) Tell(QStringLiteral("No web browser could be started."));
}

}  // namespace browse
