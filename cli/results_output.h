#pragma once

// The rows of a run as CSV (the desktop program's Save As writer), JSON or
// an aligned table, and where they go.

#include "cli/cli_arguments.h"
#include "search/ranking_run.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace cli {

struct ResultRow {
  QString engine;
  QStringList rankingPages;
  QString searchWords;
  QString webSite;
  QString checked;
  QString date;
};

// A row for every engine that started, in request order, dated when it ended;
// the ones the run stopped in say so in their Checked text.
std::vector<ResultRow> RunRows(const RankscoutMod::RankingRun& run);

QByteArray CsvText(const std::vector<ResultRow>& rows, bool withHeader);
// An array of objects with the CSV's fields; "Ranking Page" an array of numbers.
QByteArray JsonText(const std::vector<ResultRow>& rows);
// The CSV's columns aligned with blanks, for a terminal.
QByteArray TableText(const std::vector<ResultRow>& rows);
// Lines of fields, each column as wide as its widest field and two blanks.
QByteArray AlignedText(const std::vector<QStringList>& lines);

// Writes the rows where the request says: standard output, a file written
// whole, or rows added to a CSV file. False, with `error`, when it could not.
bool WriteRows(const std::vector<ResultRow>& rows, const CliRequest& request, bool stdoutIsTerminal,
               QString* error);

}  // namespace cli
