#pragma once

#include <QLayout>
#include <QMargins>
#include <QWidget>

namespace platform {

// The margins a container keeps for its own frame or title (a group box's
// caption): Qt lays out inside them, but measured places count from the
// container's corner, so the measured layouts step back out over them.
inline QMargins ContainerMargins(const QLayout& layout) {
  const QWidget* container = layout.parentWidget();
  if (!container || container->layout() != &layout || container->testAttribute(Qt::WA_LayoutOnEntireRect))
    return {};
  return container->contentsMargins();
}

inline QSize WithoutMargins(const QSize& size, const QMargins& margins) {
  return size - QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

}  // namespace platform
