#pragma once

// Many checks in one run: a CSV file with a header naming its columns
// ("site", "words", and optionally "engines" and "pages"), one check a line.

#include "cli/cli_arguments.h"

#include <QString>

#include <vector>

namespace cli {

// What a line leaves out: the engines and pages of the command line.
struct CheckDefaults {
  std::vector<NamedEngine> engines;  // none: each line must name its own
  int pages = 10;
  const RankscoutMod::UserDefinitions* userEngines = nullptr;  // names a line may also give
};

// Reads the checks of `path`; false, with `error` naming the file, the line
// and what is wrong there, when a line or the file cannot be used.
bool ReadChecks(const QString& path, const CheckDefaults& defaults, std::vector<Check>* checks, QString* error);

// The checks of CSV `text`, as ReadChecks reads a file; `name` for messages.
bool ParseChecks(const QByteArray& text, const QString& name, const CheckDefaults& defaults,
                 std::vector<Check>* checks, QString* error);

}  // namespace cli
