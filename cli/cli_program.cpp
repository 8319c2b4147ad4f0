#include "cli/cli_program.h"

#include "cli/cli_arguments.h"
#include "cli/exit_status.h"
#include "cli/history_command.h"
#include "cli/output_target.h"
#include "cli/results_output.h"
#include "cli/run_summary.h"
#include "cli/signal_watch.h"
#include "cli/terms.h"
#include "platform/process/locations.h"
#include "platform/process/program_identity.h"
#include "platform/web/connected_state.h"
#include "history/history_keeper.h"
#include "search/ranking_run.h"

#include <QCoreApplication>

#include <chrono>
#include <cstdio>
#include <optional>

#include <unistd.h>

namespace cli {
namespace {

using RankscoutMod::RankingRun;

// Every check's engines, the checks one after another.
RankscoutMod::RunRequest RunRequestOf(const CliRequest& request) {
  RankscoutMod::RunRequest run{request.checks.front().site, double(request.checks.front().pages), {}};
  for (const Check& check : request.checks)
    for (const NamedEngine& engine : check.engines)
      run.engines.push_back({engine.caption, engine.definition, check.words, -1, check.site, double(check.pages)});
  return run;
}

// Redraws the progress line after each engine, and writes each finished
// engine's NDJSON line at once.
class RunWatcher : public RankscoutMod::RunListener {
 public:
  RunWatcher(RankingRun& run, bool progressShown, int checks, TargetStream* rowStream)
      : run_(run), shown_(progressShown), checks_(checks), rowStream_(rowStream) {
    Show();
  }
  ~RunWatcher() override {
    if (shown_) std::fputs("\r\x1b[K", stderr);
  }
  void EngineFinished(std::size_t engine) override {
    Show();
    if (rowStream_ && !writeError_ &&
        !rowStream_->Write(NdjsonLine(RowOf(run_, engine, QDateTime::currentDateTime())), &error_)) {
      // Nothing more could be kept: asking further pages is wasted.
      writeError_ = true;
      run_.Stop();
    }
  }
  std::optional<QString> WriteError() const { return writeError_ ? std::optional(error_) : std::nullopt; }

 private:
  // "23 of 41 engines, 3 found" on one line of the terminal, redrawn in place.
  void Show() const {
    if (!shown_) return;
    const std::size_t total = run_.request().engines.size();
    if (checks_ > 1)
      std::fprintf(stderr, "\r%d of %zu engine checks (%d checks), %d found\x1b[K", run_.EnginesFinished(), total,
                   checks_, run_.EnginesFound());
    else
      std::fprintf(stderr, "\r%d of %zu engines, %d found\x1b[K", run_.EnginesFinished(), total, run_.EnginesFound());
    std::fflush(stderr);
  }

  RankingRun& run_;
  bool shown_;
  int checks_;
  TargetStream* rowStream_;
  bool writeError_ = false;
  QString error_;
};

int Fail(const QString& error, int status) {
  std::fprintf(stderr, "rankscout-cli: %s\n", qPrintable(error));
  return status;
}

int Run(const CliRequest& request, const HistoryChoice& historyChoice) {
  if (!TermsAccepted()) {
    std::fputs(TermsMissingMessage(), stderr);
    return kTermsNotAccepted;
  }
  const bool stdoutIsTerminal = ::isatty(STDOUT_FILENO);
  const bool appending = !request.appendFile.isEmpty();
  const QString path = appending ? request.appendFile : request.outputFile.isEmpty() ? QStringLiteral("-") : request.outputFile;
  const OutputFormat format = request.format.value_or(
      stdoutIsTerminal && path == QLatin1String("-") ? OutputFormat::Table : OutputFormat::Csv);
  // A path that cannot take the results is refused before a page is asked.
  OutputTarget target;
  QString error;
  if (!CheckTarget(path, appending, CsvHeader(), &target, &error)) return Fail(error, kBadArguments);

  // The signals stay watched until the results are written: a second one
  // never cuts a write short.
  std::optional<int> signal;
  std::optional<RankingRun> run;
  SignalWatch signalWatch([&](int number) {
    if (!signal) signal = number;
    if (run) run->Stop();
  });
  TargetStream rowStream;
  if (format == OutputFormat::Ndjson && !rowStream.Open(target, &error)) return Fail(error, kBadArguments);

  // A history that cannot be used says so once; the run goes on.
  const auto tellProblem = [](const QString& problem) { std::fprintf(stderr, "rankscout-cli: %s\n", qPrintable(problem)); };
  QString historyProblem;
  const std::unique_ptr<history::HistoryStore> store = OpenRunHistory(historyChoice, &historyProblem);
  if (!historyProblem.isEmpty()) tellProblem(historyProblem);
  // The desktop program leaves the user's offline mode at its start too.
  platform::SetOnline(true);
  // Each page through an access of its own: nothing cached, cookies that end with the page.
  run.emplace(RunRequestOf(request),
              RankscoutMod::RunOptions{.enginesAtOnce = request.jobs,
                                       .pageLimit = std::chrono::seconds(request.timeoutSeconds),
                                       .hostDelay = std::chrono::milliseconds(request.delayMs),
                                       .access = platform::PageAccess::Fresh,
                                       .honourRetryAfter = true});
  std::optional<QString> writeError;
  {
    RunWatcher watcher(*run, !request.quiet && ::isatty(STDERR_FILENO), int(request.checks.size()),
                       format == OutputFormat::Ndjson ? &rowStream : nullptr);
    history::HistoryKeeper keeper(store.get(), *run, history::kCliProgram, &watcher, tellProblem);
    if (!signal) run->Run(&keeper);
    writeError = watcher.WriteError();
  }
  const QDateTime ended = QDateTime::currentDateTime();
  const std::vector<ResultRow> rows = RunRows(*run, ended);
  if (!writeError) {
    bool written = true;
    if (format == OutputFormat::Ndjson) {
      // The engines that never finished come last, marked.
      for (std::size_t i = 0; i < rows.size() && written; ++i)
        if (!run->results()[i].ended.isValid()) written = rowStream.Write(NdjsonLine(rows[i]), &error);
    } else if (appending) {
      QByteArray text = target.needsLineEnd ? QByteArray("\r\n") : QByteArray();
      // One write, so rows from two runs at once never interleave mid-line.
      text += CsvText(rows, target.needsHeader);
      written = WriteWhole(target, text, &error);
    } else {
      const QByteArray text = format == OutputFormat::Json    ? JsonText(rows)
                              : format == OutputFormat::Table ? TableText(rows)
                                                              : CsvText(rows, true);
      written = WriteWhole(target, text, &error);
    }
    if (!written) writeError = error;
  }
  if (writeError) return Fail(*writeError, kNotWritten);
  if (signal) return kStoppedBySignalBase + *signal;
  const RunSummary summary = SummaryOf(rows);
  if (summary.pagesRead == 0) return kNoPageRead;
  if (summary.enginesNotFullyChecked > 0) {
    std::fprintf(stderr, "rankscout-cli: %s\n", qPrintable(NotFullyCheckedLine(summary)));
    return kSomePagesNotRead;
  }
  return kEveryEngineChecked;
}

}  // namespace

int RunCliProgram(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(platform::ApplicationName());
  QCoreApplication::setOrganizationName(platform::OrganizationName());
  QStringList arguments = QCoreApplication::arguments();
  if (IsHistoryCommand(arguments)) return RunHistoryCommand(arguments, ::isatty(STDOUT_FILENO));
  CliRequest request;
  HistoryChoice historyChoice;
  QString error;
  if (!TakeHistoryOptions(&arguments, &historyChoice, &error) || !ParseArguments(arguments, &request, &error)) {
    std::fprintf(stderr, "rankscout-cli: %s\n\n%s", qPrintable(error), qPrintable(UsageText()));
    return kBadArguments;
  }
  // The engines whose entries are bad are left out; the others run.
  for (const QString& problem : request.userEngineProblems)
    std::fprintf(stderr, "rankscout-cli: %s\n", qPrintable(problem));
  switch (request.mode) {
    case Mode::Help: std::fputs(qPrintable(HelpText() + HistoryUsageText()), stdout); return 0;
    case Mode::Version: std::printf("rankscout-cli %s\n", qPrintable(platform::ProgramVersion())); return 0;
    case Mode::ListEngines:
      for (const NamedEngine& engine : AllEngines(request.userEngines))
        std::printf("%s\n", qPrintable(ListedName(engine)));
      return 0;
    case Mode::AcceptTerms: return AcceptTerms(stdin, ::isatty(STDIN_FILENO), request.yes, stdout, stderr);
    case Mode::Run: break;
  }
  return Run(request, historyChoice);
}

}  // namespace cli
