#include "browse/web_browser.h"

#include "platform/process/program_identity.h"
#include "platform/ui/message_box.h"

#include <QDesktopServices>
#include <QRegularExpression>
#include <QUrl>

namespace browse {
namespace {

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
  // The desktop's browser is given an address to open, never started bare.
  if (address.isEmpty()) {
    Tell(QStringLiteral("Type a web site such as example.com to open it in your web browser."));
    return;
  }
  if (!QDesktopServices::openUrl(DesktopUrl(address))) Tell(QStringLiteral("No web browser could be started."));
}

}  // namespace browse
