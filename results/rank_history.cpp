#include "results/rank_history.h"

#include <QLocale>

namespace results {

// The program speaks English, so the month's name does not follow the desktop's language.
QString RunDayText(const QDateTime& when) {
  return QLocale(QLocale::English).toString(when.toLocalTime(), QStringLiteral("d MMM yyyy"));
}

QString RunTimeText(const QDateTime& when) {
  return QLocale(QLocale::English).toString(when.toLocalTime(), QStringLiteral("d MMM yyyy HH:mm"));
}

}  // namespace results
