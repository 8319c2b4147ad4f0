#include "cli/cli_program.h"

#include "cli/cli_arguments.h"
#include "cli/exit_status.h"
#include "cli/interrupt_watch.h"
#include "cli/parallel_run.h"
#include "cli/results_output.h"
#include "cli/terms.h"
#include "platform/process/locations.h"
#include "platform/web/connected_state.h"

#include <QCoreApplication>

#include <cstdio>

#include <unistd.h>

namespace cli {
namespace {

std::vector<EngineJob> Jobs(const CliRequest& request) {
  std::vector<EngineJob> jobs;
  for (const QString& words : request.wordSets)
    for (const NamedEngine& engine : request.engines) jobs.push_back({engine.caption, engine.definition, words});
  return jobs;
}

// "23 of 41 engines, 3 found" on one line of the terminal, redrawn in place.
void ShowProgress(const ParallelRun& run) {
  std::fprintf(stderr, "\r%d of %zu engines, %d found\x1b[K", run.EnginesFinished(), run.jobs().size(),
               run.EnginesFound());
  std::fflush(stderr);
}

int Run(const CliRequest& request) {
  if (!TermsAccepted()) {
    std::fputs(TermsMissingMessage(), stderr);
    return kTermsNotAccepted;
  }
  // The desktop program leaves the user's offline mode at its start too.
  platform::SetOnline(true);
  ParallelRun run(Jobs(request), request.site, request.pagesToSearch, request.jobs);
  const bool progress = !request.quiet && ::isatty(STDERR_FILENO);
  {
    InterruptWatch interrupt([&run] { run.Stop(); });
    if (progress) ShowProgress(run);
    run.Run([&] {
      if (progress) ShowProgress(run);
    });
  }
  if (progress) std::fputs("\r\x1b[K", stderr);
  QString error;
  if (!WriteRows(RunRows(run, request.site), request, ::isatty(STDOUT_FILENO), &error)) {
    std::fprintf(stderr, "rankscout-cli: %s\n", qPrintable(error));
    return kBadArguments;
  }
  if (run.Stopped()) return kStoppedByInterrupt;
  return run.NoPageRead() ? kNoPageRead : 0;
}

}  // namespace

int RunCliProgram(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(platform::ApplicationName());
  QCoreApplication::setOrganizationName(platform::OrganizationName());
  CliRequest request;
  QString error;
  if (!ParseArguments(QCoreApplication::arguments(), &request, &error)) {
    std::fprintf(stderr, "rankscout-cli: %s\n\n%s", qPrintable(error), qPrintable(UsageText()));
    return kBadArguments;
  }
  switch (request.mode) {
    case Mode::Help: std::fputs(qPrintable(HelpText()), stdout); return 0;
    case Mode::ListEngines:
      for (const NamedEngine& engine : AllEngines()) std::printf("%s\n", qPrintable(engine.caption));
      return 0;
    case Mode::AcceptTerms: return AcceptTerms(stdin, ::isatty(STDIN_FILENO), stdout, stderr);
    case Mode::Run: break;
  }
  return Run(request);
}

}  // namespace cli
