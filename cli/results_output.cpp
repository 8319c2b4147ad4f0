/*
 * Turns a run's results into rows and writes them as CSV, JSON or an aligned table. RunRows builds
 * one ResultRow per started engine. Fields gives each row's values in the same order as
 * ResultsCsvHeader, and all three formats rely on that order. WriteRows picks the destination:
 * rows appended to a CSV file, a file replaced whole, or standard output. It also picks the
 * default format from whether standard output is a terminal.
 */
#include "cli/results_output.h"

#include "platform/process/atomic_file.h"
#include "search/results_csv.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cstdio>

namespace cli {
namespace {

QStringList Fields(const ResultRow& row) {
  // The ranking pages are joined into one field. The order must match ResultsCsvHeader, because
  // JsonText and TableText pair them by index.
  return {row.engine,  row.rankingPages.join(QLatin1Char(',')), row.searchWords, row.webSite,
          row.checked, row.date};
}

bool AppendCsv(const std::vector<ResultRow>& rows, const QString& path, QString* error) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
    *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
    return false;
  }
  // One write, so rows from two runs at once never interleave mid-line.
  const QByteArray text = CsvText(rows, file.size() == 0);
  if (file.write(text) != text.size() || !file.flush()) {
    *error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
    return false;
  }
  return true;
}

}  // namespace

std::vector<ResultRow> RunRows(const RankscoutMod::RankingRun& run) {
  std::vector<ResultRow> rows;
  const auto& engines = run.request().engines;
  for (std::size_t i = 0; i < engines.size(); ++i) {
    // results() is indexed by the same position as the request's engines.
    const RankscoutMod::EngineResult& result = run.results()[i];
    if (!result.started) continue;
    rows.push_back({engines[i].caption, result.pagesFound, engines[i].words, run.request().webSite,
                    RankscoutMod::CheckedText(result.outcomes, result.asked), RankscoutMod::CsvDate(result.ended)});
  }
  return rows;
}

QByteArray CsvText(const std::vector<ResultRow>& rows, bool withHeader) {
  QByteArray text = withHeader ? RankscoutMod::CsvLine(RankscoutMod::ResultsCsvHeader()) : QByteArray();
  for (const ResultRow& row : rows) text += RankscoutMod::CsvLine(Fields(row));
  return text;
}

QByteArray JsonText(const std::vector<ResultRow>& rows) {
  const QStringList header = RankscoutMod::ResultsCsvHeader();
  QJsonArray array;
  for (const ResultRow& row : rows) {
    QJsonArray pages;
    for (const QString& page : row.rankingPages) pages.append(page.toDouble());
    const QStringList fields = Fields(row);
    QJsonObject object;
    for (qsizetype i = 0; i < header.size(); ++i) object.insert(header[i], fields[i]);
    // Replaces the joined "Ranking Page" text, the second header field, with numbers. For example,
    // pages "2" and "5" become [2, 5]; text that is not a number becomes 0.
    object.insert(header[1], pages);
    array.append(object);
  }
  return QJsonDocument(array).toJson(QJsonDocument::Indented);
}

QByteArray TableText(const std::vector<ResultRow>& rows) {
  std::vector<QStringList> lines{RankscoutMod::ResultsCsvHeader()};
  for (const ResultRow& row : rows) lines.push_back(Fields(row));
  return AlignedText(lines);
}

QByteArray AlignedText(const std::vector<QStringList>& lines) {
  // The column count comes from the first line, which must exist; here that is always the header.
  std::vector<qsizetype> widths(lines[0].size(), 0);
  for (const QStringList& line : lines)
    for (qsizetype i = 0; i < line.size(); ++i) widths[std::size_t(i)] = std::max(widths[std::size_t(i)], line[i].size());
  QString text;
  for (const QStringList& line : lines) {
    QString out;
    for (qsizetype i = 0; i < line.size(); ++i)
      out += i + 1 < line.size() ? line[i].leftJustified(widths[std::size_t(i)] + 2) : line[i];
    text += out + QLatin1Char('\n');
  }
  return text.toUtf8();
}

bool WriteRows(const std::vector<ResultRow>& rows, const CliRequest& request, bool stdoutIsTerminal,
               QString* error) {
  // An append file takes precedence over an output file and over any requested format, because
  // appended rows are always CSV.
  if (!request.appendFile.isEmpty()) return AppendCsv(rows, request.appendFile, error);
  const bool toFile = !request.outputFile.isEmpty();
  const OutputFormat format =
      request.format.value_or(stdoutIsTerminal && !toFile ? OutputFormat::Table : OutputFormat::Csv);
  const QByteArray text = format == OutputFormat::Json    ? JsonText(rows)
                          : format == OutputFormat::Table ? TableText(rows)
                                                          : CsvText(rows, true);
  if (toFile) return platform::WriteFileAtomically(request.outputFile, text, error);
  if (std::fwrite(text.constData(), 1, std::size_t(text.size()), stdout) != std::size_t(text.size()) ||
      std::fflush(stdout) != 0) {
    *error = QStringLiteral("cannot write the results to standard output");
    return false;
  }
  return true;
}

}  // namespace cli
