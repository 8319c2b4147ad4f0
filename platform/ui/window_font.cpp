/*
 * Builds fonts from an ordered list of families, so the first one the desktop has is used, and can
 * make the dialog font the application's default.
 */
#include "platform/ui/window_font.h"

#include <QApplication>
#include <QFont>
#include <QStringList>

namespace platform {

QFont DialogFont(double pointSize) {
  QFont font;
  // Later families are used only where the earlier ones are missing.
  font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Arial"),
                    QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans")});
  font.setPointSizeF(pointSize);
  font.setStretch(92);  // the classic dialog font runs narrower than its substitutes
  return font;
}

QFont ArialFont(double pointSize, bool bold) {
  QFont font;
  font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans")});
  font.setPointSizeF(pointSize);
  font.setBold(bold);
  return font;
}

void UseDialogFont() { QApplication::setFont(DialogFont()); }

}  // namespace platform
