/*
 * Turns CSV text into checks in two passes. Records splits the bytes into records, each tagged
 * with the line it starts on. ParseChecks then maps the header's names to column positions and
 * validates every later record into a Check, taking engines and pages from CheckDefaults where a
 * line leaves them blank. The first problem found ends the parse, with `error` naming the file and
 * line.
 */
#include "cli/checks_file.h"

#include <QFile>

#include <map>

namespace cli {
namespace {

// Always returns false, so a caller can set the message and return in one statement.
bool Fail(QString* error, const QString& text) {
  *error = text;
  return false;
}

// The records of RFC 4180 text, each with the line it starts on; CRLF or LF
// line ends, quoted fields with doubled quotes. False on an open quote.
bool Records(const QByteArray& text, std::vector<std::pair<int, QStringList>>* records, int* badLine) {
  QStringList record;
  QByteArray field;
  // `quoted` marks a field that opened with a quote, so a later quote in it is kept as text
  // instead of reopening quoting. `any` says the current record has begun, so its first character
  // fixes recordLine.
  bool quoted = false, inQuotes = false, any = false;
  int line = 1, recordLine = 1;
  const auto endField = [&] {
    record << QString::fromUtf8(field);
    field.clear();
    quoted = false;
  };
  const auto endRecord = [&] {
    endField();
    // A line with nothing on it is no check.
    if (record.size() > 1 || !record.first().isEmpty()) records->push_back({recordLine, record});
    record.clear();
    any = false;
  };
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inQuotes) {
      // A doubled quote inside quotes is one literal quote. Newlines stay in the field but are
      // still counted, so later records get the right line.
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        inQuotes = false;
      } else {
        if (c == '\n') ++line;
        field += c;
      }
      continue;
    }
    if (!any) recordLine = line;
    any = true;
    // Only a quote at the very start of a field opens quoting. Characters after the closing quote
    // are appended as plain text, and a carriage return is dropped anywhere outside quotes.
    if (c == '"' && field.isEmpty() && !quoted) {
      inQuotes = quoted = true;
    } else if (c == ',') {
      endField();
    } else if (c == '\n') {
      endRecord();
      ++line;
    } else if (c != '\r') {
      field += c;
    }
  }
  // Text that ends while still in quotes reports the line on which the unfinished record began.
  if (inQuotes) {
    *badLine = recordLine;
    return false;
  }
  // A last record without a trailing newline is still kept; empty text yields no record.
  if (any) endRecord();
  return true;
}

}  // namespace

bool ParseChecks(const QByteArray& text, const QString& name, const CheckDefaults& defaults,
                 std::vector<Check>* checks, QString* error) {
  std::vector<std::pair<int, QStringList>> records;
  int badLine = 0;
  if (!Records(text, &records, &badLine))
    return Fail(error, QStringLiteral("%1, line %2: a quote is never closed").arg(name).arg(badLine));
  if (records.empty()) return Fail(error, QStringLiteral("%1 holds no header line").arg(name));
  std::map<QString, qsizetype> column;
  const QStringList& header = records.front().second;
  // Headings match after trimming and lowercasing, so " Site" and "SITE" are the same column and
  // count as a repeat. For example, "site,Words,pages" gives site 0, words 1, pages 2.
  for (qsizetype i = 0; i < header.size(); ++i) {
    const QString heading = header[i].trimmed().toLower();
    if (heading != QLatin1String("site") && heading != QLatin1String("words") &&
        heading != QLatin1String("engines") && heading != QLatin1String("pages"))
      return Fail(error, QStringLiteral("%1, line 1: unknown column \"%2\"; the columns are site, words, engines "
                                        "and pages")
                             .arg(name, header[i]));
    if (!column.emplace(heading, i).second)
      return Fail(error, QStringLiteral("%1, line 1: the column \"%2\" is named twice").arg(name, heading));
  }
  if (!column.contains(QStringLiteral("site")) || !column.contains(QStringLiteral("words")))
    return Fail(error, QStringLiteral("%1, line 1: the header must name the columns site and words").arg(name));
  if (records.size() == 1) return Fail(error, QStringLiteral("%1 holds no check").arg(name));

  checks->clear();
  for (std::size_t r = 1; r < records.size(); ++r) {
    const int line = records[r].first;
    const QStringList& fields = records[r].second;
    const QString where = QStringLiteral("%1, line %2").arg(name).arg(line);
    // Each line needs exactly as many fields as the header; a comma inside quotes does not split a
    // field.
    if (fields.size() != header.size())
      return Fail(error, QStringLiteral("%1: %2 fields where the header has %3").arg(where).arg(fields.size()).arg(header.size()));
    // An optional column absent from the header reads as an empty string, which the steps below
    // treat as not given.
    const auto value = [&](const char* heading) {
      const auto it = column.find(QString::fromLatin1(heading));
      return it == column.end() ? QString() : fields[it->second];
    };
    Check check{value("site"), value("words"), defaults.engines, defaults.pages};
    if (!CheckSite(check.site, where + QStringLiteral(": site"), error) ||
        !CheckWords(check.words, where + QStringLiteral(": words"), error))
      return false;
    const QString pages = value("pages").trimmed();
    if (!pages.isEmpty() && !ReadPages(pages, where + QStringLiteral(": pages"), &check.pages, error)) return false;
    QStringList names;
    for (const QString& engine : value("engines").split(QLatin1Char(','), Qt::SkipEmptyParts))
      if (!engine.trimmed().isEmpty()) names << engine.trimmed();
    // SelectEngines' message gets the file and line put in front. Without userEngines in the
    // defaults, an empty set of user definitions is passed.
    if (!names.isEmpty() &&
        !SelectEngines(names, &check.engines, error,
                       defaults.userEngines ? *defaults.userEngines : RankscoutMod::UserDefinitions{})) {
      *error = where + QStringLiteral(": ") + *error;
      return false;
    }
    // Fails when the line names no engines and the defaults hold none either.
    if (check.engines.empty())
      return Fail(error, QStringLiteral("%1: no engines; name them in an engines column, or give --engines or --all")
                             .arg(where));
    checks->push_back(std::move(check));
  }
  return true;
}

bool ReadChecks(const QString& path, const CheckDefaults& defaults, std::vector<Check>* checks, QString* error) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return Fail(error, QStringLiteral("cannot read the checks file %1: %2").arg(path, file.errorString()));
  return ParseChecks(file.readAll(), path, defaults, checks, error);
}

}  // namespace cli
