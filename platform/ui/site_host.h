#pragma once

#include <QString>

namespace platform {

// The host of a web site typed the way a browser shows it, with a scheme, a
// path or a trailing slash ("https://www.myshop.com/" gives "www.myshop.com"),
// which is how result pages name the site. Empty when the text is no such
// address or names no host.
QString HostOfAddress(const QString& webSite);

}  // namespace platform
