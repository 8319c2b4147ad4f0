#include "cli/cli_program.h"

#include "cli/cli_arguments.h"
#include "cli/exit_status.h"
#include "cli/interrupt_watch.h"
#include "cli/results_output.h"
#include "cli/terms.h"
#include "platform/process/locations.h"
#include "platform/web/connected_state.h"
#include "search/ranking_run.h"

#include <QCoreApplication>

#include <cstdio>

#include <unistd.h>

namespace cli {
namespace {

using RankscoutMod::RankingRun;

// Every engine for every set of words, the words' sets one after another.
RankscoutMod::RunRequest RunRequestOf(const CliRequest& request) {
  RankscoutMod::RunRequest run{request.site, request.pagesToSearch, {}};
  for (const QString& words : request.wordSets)
    for (const NamedEngine& engine : request.engines) run.engines.push_back({engine.caption, engine.definition, words});
  return run;
}

// Redraws the progress line after each engine.
class ProgressLine : public RankscoutMod::RunListener {
 public:
  ProgressLine(const RankingRun& run, bool shown) : run_(run), shown_(shown) { Show(); }
  void EngineFinished(std::size_t) override { Show(); }
  ~ProgressLine() override {
    if (shown_) std::fputs("\r\x1b[K", stderr);
  }

 private:
  // "23 of 41 engines, 3 found" on one line of the terminal, redrawn in place.
  void Show() const {
    if (!shown_) return;
    std::fprintf(stderr, "\r%d of %zu engines, %d found\x1b[K", run_.EnginesFinished(),
                 run_.request().engines.size(), run_.EnginesFound());
    std::fflush(stderr);
  }

  const RankingRun& run_;
  bool shown_;
};

int Run(const CliRequest& request) {
  if (!TermsAccepted()) {
    std::fputs(TermsMissingMessage(), stderr);
    return kTermsNotAccepted;
  }
  // The desktop program leaves the user's offline mode at its start too.
  platform::SetOnline(true);
  // Each page through an access of its own: nothing cached, cookies that end with the page.
  RankscoutMod::RunOptions options{request.jobs, platform::PageAccess::Fresh, {}};
  options.honourRetryAfter = true;
  RankingRun run(RunRequestOf(request), options);
  {
    InterruptWatch interrupt([&run] { run.Stop(); });
    ProgressLine progress(run, !request.quiet && ::isatty(STDERR_FILENO));
    run.Run(&progress);
  }
  QString error;
  if (!WriteRows(RunRows(run), request, ::isatty(STDOUT_FILENO), &error)) {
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
  // The engines whose entries are bad are left out; the others run.
  for (const QString& problem : request.userEngineProblems)
    std::fprintf(stderr, "rankscout-cli: %s\n", qPrintable(problem));
  switch (request.mode) {
    case Mode::Help: std::fputs(qPrintable(HelpText()), stdout); return 0;
    case Mode::ListEngines:
      for (const NamedEngine& engine : AllEngines(request.userEngines))
        std::printf("%s\n", qPrintable(ListedName(engine)));
      return 0;
    case Mode::AcceptTerms: return AcceptTerms(stdin, ::isatty(STDIN_FILENO), stdout, stderr);
    case Mode::Run: break;
  }
  return Run(request);
}

}  // namespace cli
