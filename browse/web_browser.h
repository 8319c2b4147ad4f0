#pragma once

#include <QString>

namespace browse {

// The address a browser is given for the web-site text: the whole text,
// unchanged, when it ends in "." and one to four characters; else "".
QString BrowserAddress(const QString& webSiteText);

// The Web Browser command: the desktop's default browser opens the address of
// `webSiteText`, with "http://" in front when it names no scheme. Without an
// address, or when no browser opens, the user is told.
void StartWebBrowser(const QString& webSiteText);

}  // namespace browse
