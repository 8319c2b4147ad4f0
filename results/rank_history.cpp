/*
 * Formats a run's local time using C-locale month names, whatever the user's locale.
 */
#include "results/rank_history.h"

#include <QLocale>

namespace results {

QString RunTimeText(const QDateTime& when) {
  return QLocale::c().toString(when.toLocalTime(), QStringLiteral("d MMM yyyy HH:mm"));
}

}  // namespace results
