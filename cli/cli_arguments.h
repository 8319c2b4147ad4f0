#pragma once

// What the command line asks for, read and checked before anything runs.

#include "cli/engine_names.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace cli {

enum class Mode { Run, ListEngines, AcceptTerms, Help, Version };
enum class OutputFormat { Csv, Json, Ndjson, Table };

// One site looked for with one set of words on some engines.
struct Check {
  QString site;
  QString words;
  std::vector<NamedEngine> engines;
  int pages = 10;
};

struct CliRequest {
  Mode mode = Mode::Run;
  std::vector<Check> checks;  // in the order their rows are written
  // The user's engines the names were chosen from, and what was wrong in their file.
  RankscoutMod::UserDefinitions userEngines;
  QStringList userEngineProblems;
  int jobs = 8;
  int timeoutSeconds = 5;
  int delayMs = 0;
  std::optional<OutputFormat> format;  // unset: a table on a terminal, CSV elsewhere
  QString outputFile;                  // "-" is standard output
  QString appendFile;
  bool quiet = false;
  bool yes = false;  // --accept-terms without asking
};

inline constexpr int kMaxJobs = 256;
inline constexpr int kMaxPages = 100;
inline constexpr int kMaxTimeoutSeconds = 60;
inline constexpr int kMaxDelayMs = 600000;

// Reads `arguments` (the program's name first). False, with `error` saying
// what is wrong in one line, when they do not make a request.
bool ParseArguments(const QStringList& arguments, CliRequest* request, QString* error);

// The checks of a run share these; `what` names the value in a message
// ("--pages", "line 3: pages"). Each false with `error` when the text is refused.
bool ReadPages(const QString& text, const QString& what, int* pages, QString* error);
bool CheckSite(const QString& site, const QString& what, QString* error);
bool CheckWords(const QString& words, const QString& what, QString* error);

// The usage lines, and the options explained under them.
QString UsageText();
QString HelpText();

}  // namespace cli
