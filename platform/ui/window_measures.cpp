#include "platform/ui/window_measures.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QResizeEvent>
#include <QLayout>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

constexpr double kTwipsPerInch = 1440.0;

double LogicalDpi() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->logicalDotsPerInch() : 96.0;
}

// What the window manager adds around the window: known once it has been
// shown, before that reckoned as a title bar above a thin border.
QMargins FrameMargins(const QWidget& window) {
  const QRect frame = window.frameGeometry();
  const QRect client = window.geometry();
  if (frame != client)
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
  const int border = window.style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
  return {border, window.style()->pixelMetric(QStyle::PM_TitleBarHeight) + border, border, border};
}

// Lays a hidden widget out now, as Qt otherwise does when it is first shown:
// its layout, and the resize Qt holds back (a scroll area sizes its page then).
void LayOutHidden(QWidget& widget) {
  if (QLayout* layout = widget.layout()) layout->activate();
  if (widget.testAttribute(Qt::WA_PendingResizeEvent)) {
    widget.setAttribute(Qt::WA_PendingResizeEvent, false);
    QResizeEvent resized(widget.size(), QSize());
    QCoreApplication::sendEvent(&widget, &resized);
  }
}

// The window and every container in it, outermost first, so that their
// controls stand at their places before the window is first shown.
void LayOutNow(QWidget& window) {
  LayOutHidden(window);
  for (QWidget* child : window.findChildren<QWidget*>())
    if (!child->isWindow()) LayOutHidden(*child);
}

}  // namespace

int Twips(int twips) { return static_cast<int>(std::lround(twips * LogicalDpi() / kTwipsPerInch)); }

QRect TwipsRect(int left, int top, int width, int height) {
  return {Twips(left), Twips(top), Twips(width), Twips(height)};
}

QSize TwipsSize(int width, int height) { return {Twips(width), Twips(height)}; }

void CentreOnScreen(QWidget& window) {
  const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  const QMargins frame = FrameMargins(window);
  const QSize room = area.size() - QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
  const QSize size = window.size().boundedTo(room).expandedTo(window.minimumSize());
  if (size != window.size()) window.resize(size);
  const QSize outer = size + QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
  // move() places the frame's corner; a window larger than the area still keeps its title bar on screen.
  window.move(area.left() + std::max(0, (area.width() - outer.width()) / 2),
              area.top() + std::max(0, (area.height() - outer.height()) / 2));
}

void OpenAtPreferredSize(QWidget& window) {
  // The preferred size, not adjustSize's, which caps a window at part of the screen.
  window.resize(window.sizeHint());
  LayOutNow(window);
  CentreOnScreen(window);
  LayOutNow(window);
}

}  // namespace platform
