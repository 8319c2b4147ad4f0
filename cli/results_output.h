#pragma once

// The rows of a run as CSV (the desktop program's Save As writer), JSON,
// NDJSON or an aligned table.

#include "search/page_outcome.h"
#include "search/ranking_run.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

namespace cli {

struct ResultRow {
  QString engine;
  QStringList rankingPages;
  QString words;
  QString site;
  long long pagesAsked = 0;
  long long pagesRead = 0;
  std::vector<RankscoutMod::PageOutcome> failures;  // the pages not read, each with its reason
  QString checked;
  QString date;
};

// The Checked text of an engine the run never started.
inline const QString kNotRunText = QStringLiteral("not run");

// The row of the request's engine at `engine`: what its pages gave, dated
// when it ended; one the run never started is "not run", dated `runEnded`.
ResultRow RowOf(const RankscoutMod::RankingRun& run, std::size_t engine, const QDateTime& runEnded);

// A row for every engine of the request, in request order.
std::vector<ResultRow> RunRows(const RankscoutMod::RankingRun& run, const QDateTime& runEnded);

QByteArray CsvHeader();
QByteArray CsvText(const std::vector<ResultRow>& rows, bool withHeader);
// One object: engine, rankingPages (numbers), words, site, pagesAsked,
// pagesRead, failures (page and reason each), checked, date; in this order.
QByteArray JsonObject(const ResultRow& row);
// An array of the objects.
QByteArray JsonText(const std::vector<ResultRow>& rows);
// One object a line.
QByteArray NdjsonLine(const ResultRow& row);
// The CSV's columns aligned for a terminal, wide characters counted as two.
QByteArray TableText(const std::vector<ResultRow>& rows);
// Lines of fields, each column as wide as its widest field and two blanks.
QByteArray AlignedText(const std::vector<QStringList>& lines);

// The columns a character takes on a terminal: 0, 1 or 2.
int TerminalWidth(char32_t c);

}  // namespace cli
