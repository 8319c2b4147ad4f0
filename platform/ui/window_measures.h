#pragma once

#include <QRect>
#include <QSize>

class QWidget;

namespace platform {

// Window measures are given in twips: 1440 to the logical inch.
int Twips(int twips);
QRect TwipsRect(int left, int top, int width, int height);
QSize TwipsSize(int width, int height);

// Centres the window, its frame included, in the screen's available area
// (without panels and docks), first shrinking it to fit there when it is larger.
void CentreOnScreen(QWidget& window);

// Gives the window its preferred size (its measured client area with menu and
// status bars) now, not only once shown, then centres it as above.
void OpenAtPreferredSize(QWidget& window);

}  // namespace platform
