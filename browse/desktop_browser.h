#pragma once

#include <QUrl>

#include <functional>

namespace browse {

// Opens `url` in the desktop's default web browser; false when it could not.
bool OpenInDesktopBrowser(const QUrl& url);

// Replaces the desktop's browser, so a test can see it asked without anything
// being started; an empty function restores it.
using DesktopBrowserHandler = std::function<bool(const QUrl& url)>;
void SetDesktopBrowserHandler(DesktopBrowserHandler handler);

}  // namespace browse
