#pragma once

// Results as comma-separated values (RFC 4180): comma-separated fields, CRLF
// line ends, a field holding a comma, a double quote, CR or LF quoted with
// its quotes doubled; UTF-8. The desktop program's Save As and the command
// line program write the same file.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace RankscoutMod {

// The header line's fields: the grid's five columns, then "Date".
QStringList ResultsCsvHeader();

// Where a file says what the last kept run of the same words and site found,
// its column comes after "Date" under this header.
inline const QString kPreviousPagesHeader = QStringLiteral("Previous Pages");

// One line, CRLF included.
QByteArray CsvLine(const QStringList& fields);

// A row's date: local time in ISO 8601 with its UTC offset, "2026-12-12T14:03:07+01:00".
QString CsvDate(const QDateTime& written);

}  // namespace RankscoutMod
