/*
 * Builds result files as CSV text. CsvField quotes a field only when it holds a comma, a quote, CR
 * or LF. CsvLine joins fields with commas and ends them with CRLF, and CsvDate writes local time
 * with an explicit offset.
 */
#include "search/results_csv.h"

#include <cstdlib>


namespace RankscoutMod {
namespace {

QByteArray CsvField(const QString& field) {
  QByteArray bytes = field.toUtf8();
  if (!bytes.contains(',') && !bytes.contains('"') && !bytes.contains('\r') && !bytes.contains('\n'))
    return bytes;
  // Example: a"b,c becomes "a""b,c".
  bytes.replace("\"", "\"\"");
  return '"' + bytes + '"';
}

}  // namespace

QStringList ResultsCsvHeader() {
  return {QStringLiteral("Search Engine"), QStringLiteral("Ranking Page"), QStringLiteral("Search Words"),
          QStringLiteral("Web Site"),      QStringLiteral("Checked"),      QStringLiteral("Date")};
}

QByteArray CsvLine(const QStringList& fields) {
  QByteArray line;
  for (qsizetype i = 0; i < fields.size(); ++i) {
    if (i > 0) line += ',';
    line += CsvField(fields[i]);
  }
  return line + "\r\n";
}

QString CsvDate(const QDateTime& written) {
  const QDateTime local = written.toLocalTime();
  // offsetFromUtc is in seconds. Example: -19800 s is -330 minutes, written "-05:30".
  const int offsetMinutes = local.offsetFromUtc() / 60;
  const int absolute = std::abs(offsetMinutes);
  // Written out, so UTC reads "+00:00" rather than "Z".
  return local.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) +
         (offsetMinutes < 0 ? QLatin1Char('-') : QLatin1Char('+')) +
         QStringLiteral("%1:%2").arg(absolute / 60, 2, 10, QLatin1Char('0')).arg(absolute % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace RankscoutMod
