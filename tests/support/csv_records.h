#pragma once

#include <QByteArray>
#include <QStringList>

#include <optional>
#include <vector>

namespace testsupport {

// The records of a CSV text, each a list of its fields, read as RFC 4180 has
// it and nothing looser: CRLF after every record, quotes only around a whole
// field, a quote inside one doubled. None when the text breaks a rule.
std::optional<std::vector<QStringList>> CsvRecords(const QByteArray& bytes);

}  // namespace testsupport
