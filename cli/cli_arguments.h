#pragma once

// What the command line asks for, read and checked before anything runs.

#include "cli/engine_names.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace cli {

enum class Mode { Run, ListEngines, AcceptTerms, Help };
enum class OutputFormat { Csv, Json, Table };

struct CliRequest {
  Mode mode = Mode::Run;
  QString site;
  QStringList wordSets;
  std::vector<NamedEngine> engines;
  // The user's engines the names were chosen from, and what was wrong in their file.
  RankscoutMod::UserDefinitions userEngines;
  QStringList userEngineProblems;
  double pagesToSearch = 10;
  int jobs = 8;
  std::optional<OutputFormat> format;  // unset: a table on a terminal, CSV elsewhere
  QString outputFile;
  QString appendFile;
  bool quiet = false;
};

inline constexpr int kMaxJobs = 256;

// Reads `arguments` (the program's name first). False, with `error` saying
// what is wrong in one line, when they do not make a request.
bool ParseArguments(const QStringList& arguments, CliRequest* request, QString* error);

// The usage lines, and the options explained under them.
QString UsageText();
QString HelpText();

}  // namespace cli
