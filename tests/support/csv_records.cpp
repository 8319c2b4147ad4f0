/*
 * Splits CSV bytes into records of fields by a strict reading, giving none at the first broken
 * rule.
 */
#include "tests/support/csv_records.h"

namespace testsupport {

std::optional<std::vector<QStringList>> CsvRecords(const QByteArray& bytes) {
  std::vector<QStringList> records;
  QStringList record;
  QByteArray field;
  qsizetype i = 0;
  const qsizetype n = bytes.size();
  while (i < n) {
    // In a quoted field, a doubled quote yields one quote; reaching the end before the closing
    // quote fails.
    if (bytes[i] == '"') {
      for (++i;; ++i) {
        if (i >= n) return std::nullopt;
        if (bytes[i] == '"') {
          if (i + 1 < n && bytes[i + 1] == '"') {
            field += '"';
            ++i;
            continue;
          }
          ++i;
          break;
        }
        field += bytes[i];
      }
    } else {
      // An unquoted field runs to a comma or CR; a quote or a bare LF inside it fails.
      while (i < n && bytes[i] != ',' && bytes[i] != '\r') {
        if (bytes[i] == '"' || bytes[i] == '\n') return std::nullopt;
        field += bytes[i++];
      }
    }
    record << QString::fromUtf8(field);
    field.clear();
    if (i < n && bytes[i] == ',') {
      ++i;
      continue;
    }
    // After a field only a comma or CRLF may follow, so text not ending in CRLF fails; "a,b\r\n"
    // gives the single record ["a", "b"].
    if (i + 1 >= n || bytes[i] != '\r' || bytes[i + 1] != '\n') return std::nullopt;
    i += 2;
    records.push_back(record);
    record.clear();
  }
  return records;
}

}  // namespace testsupport
