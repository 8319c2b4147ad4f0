#include "cli/results_output.h"

#include "search/results_csv.h"

#include <QChar>

#include <algorithm>

namespace cli {
namespace {

QStringList Fields(const ResultRow& row) {
  return {row.engine, row.rankingPages.join(QLatin1Char(',')), row.words, row.site, row.checked, row.date};
}

QByteArray JsonString(const QString& text) {
  QByteArray out = "\"";
  for (const char c : text.toUtf8()) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) out += "\\u00" + QByteArray::number(int(c), 16).rightJustified(2, '0');
        else out += c;
    }
  }
  return out + '"';
}

qsizetype Width(const QString& text) {
  qsizetype width = 0;
  for (const char32_t c : text.toUcs4()) width += TerminalWidth(c);
  return width;
}

}  // namespace

int TerminalWidth(char32_t c) {
  const QChar::Category category = QChar::category(c);
  if (category == QChar::Mark_NonSpacing || category == QChar::Mark_Enclosing ||
      category == QChar::Other_Format || (c >= 0xFE00 && c <= 0xFE0F))
    return 0;
  const bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF && c != 0x303F) ||
                    (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
                    (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
                    (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1F64F) ||
                    (c >= 0x1F900 && c <= 0x1F9FF) || (c >= 0x20000 && c <= 0x3FFFD);
  return wide ? 2 : 1;
}

ResultRow RowOf(const RankscoutMod::RankingRun& run, std::size_t engine, const QDateTime& runEnded) {
  const RankscoutMod::EngineAsk& ask = run.request().engines[engine];
  const RankscoutMod::EngineResult& result = run.results()[engine];
  ResultRow row{ask.caption, result.pagesFound, ask.words, run.WebSiteOf(engine), result.asked, 0, {}, kNotRunText,
                RankscoutMod::CsvDate(runEnded)};
  if (!result.started) {
    for (long long page = 1; page <= result.asked; ++page) row.failures.push_back({QString::number(page), kNotRunText});
    return row;
  }
  for (const RankscoutMod::PageOutcome& outcome : result.outcomes) {
    if (outcome.Read()) ++row.pagesRead;
    else row.failures.push_back(outcome);
  }
  // The pages a stop kept it from asking.
  for (long long page = static_cast<long long>(result.outcomes.size()) + 1; page <= result.asked; ++page)
    row.failures.push_back({QString::number(page), RankscoutMod::kStoppedReason});
  row.checked = RankscoutMod::CheckedText(result.outcomes, result.asked);
  row.date = RankscoutMod::CsvDate(result.ended.isValid() ? result.ended : runEnded);
  return row;
}

std::vector<ResultRow> RunRows(const RankscoutMod::RankingRun& run, const QDateTime& runEnded) {
  std::vector<ResultRow> rows;
  for (std::size_t i = 0; i < run.request().engines.size(); ++i) rows.push_back(RowOf(run, i, runEnded));
  return rows;
}

QByteArray CsvHeader() { return RankscoutMod::CsvLine(RankscoutMod::ResultsCsvHeader()); }

QByteArray CsvText(const std::vector<ResultRow>& rows, bool withHeader) {
  QByteArray text = withHeader ? CsvHeader() : QByteArray();
  for (const ResultRow& row : rows) text += RankscoutMod::CsvLine(Fields(row));
  return text;
}

QByteArray JsonObject(const ResultRow& row) {
  QByteArray pages;
  for (const QString& page : row.rankingPages) pages += (pages.isEmpty() ? "" : ",") + page.toUtf8();
  QByteArray failures;
  for (const RankscoutMod::PageOutcome& failure : row.failures)
    failures += (failures.isEmpty() ? "" : ",") + QByteArray("{\"page\":") + (failure.page.isEmpty() ? QByteArray("null") : failure.page.toUtf8()) +
                ",\"reason\":" + JsonString(failure.reason) + '}';
  return "{\"engine\":" + JsonString(row.engine) + ",\"rankingPages\":[" + pages + "],\"words\":" +
         JsonString(row.words) + ",\"site\":" + JsonString(row.site) +
         ",\"pagesAsked\":" + QByteArray::number(row.pagesAsked) + ",\"pagesRead\":" + QByteArray::number(row.pagesRead) +
         ",\"failures\":[" + failures + "],\"checked\":" + JsonString(row.checked) + ",\"date\":" + JsonString(row.date) +
         '}';
}

QByteArray JsonText(const std::vector<ResultRow>& rows) {
  QByteArray text = "[";
  for (std::size_t i = 0; i < rows.size(); ++i) text += (i ? ",\n  " : "\n  ") + JsonObject(rows[i]);
  return text + (rows.empty() ? "]\n" : "\n]\n");
}

QByteArray NdjsonLine(const ResultRow& row) { return JsonObject(row) + '\n'; }

QByteArray TableText(const std::vector<ResultRow>& rows) {
  std::vector<QStringList> lines{RankscoutMod::ResultsCsvHeader()};
  for (const ResultRow& row : rows) lines.push_back(Fields(row));
  return AlignedText(lines);
}

QByteArray AlignedText(const std::vector<QStringList>& lines) {
  std::vector<qsizetype> widths(std::size_t(lines[0].size()), 0);
  for (const QStringList& line : lines)
    for (qsizetype i = 0; i < line.size(); ++i) widths[std::size_t(i)] = std::max(widths[std::size_t(i)], Width(line[i]));
  QString text;
  for (const QStringList& line : lines) {
    for (qsizetype i = 0; i < line.size(); ++i) {
      text += line[i];
      if (i + 1 < line.size()) text += QString(widths[std::size_t(i)] - Width(line[i]) + 2, QLatin1Char(' '));
    }
    text += QLatin1Char('\n');
  }
  return text.toUtf8();
}

}  // namespace cli
