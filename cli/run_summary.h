#pragma once

// What a finished run's rows add up to, for its exit status and the line on
// standard error that says which engines were not fully checked and why.

#include "cli/results_output.h"

#include <QString>

#include <map>
#include <vector>

namespace cli {

struct RunSummary {
  int engines = 0;
  int enginesNotFullyChecked = 0;
  long long pagesRead = 0;
  std::map<QString, long long> pagesNotReadBy;  // reason -> pages
};

RunSummary SummaryOf(const std::vector<ResultRow>& rows);

// "3 of 8 engines not fully checked: connection lost (2 pages), HTTP 503 (4 pages)".
QString NotFullyCheckedLine(const RunSummary& summary);

}  // namespace cli
