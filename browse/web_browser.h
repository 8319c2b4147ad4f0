#pragma once

#include <QString>

namespace browse {

// The address a browser is given for the web-site text: the whole text,
// unchanged, when it ends in "." and one to four characters; else "".
QString BrowserAddress(const QString& webSiteText);

// The Web Browser command. Starts the first of the three browsers at their
// fixed places on the Windows drive that starts, given the address of
// `webSiteText`. When none starts, the desktop's own browser opens the
// address; without an address, or when that fails too, the user is told.
void StartWebBrowser(const QString& webSiteText);

}  // namespace browse
