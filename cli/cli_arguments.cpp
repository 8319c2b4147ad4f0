/*
 * Turns the command line into a CliRequest. Options declares every option for QCommandLineParser.
 * ParseArguments rejects repeated single-value options and mixed modes, then reads the user's
 * engines file. For a run, it validates site, words, engines and the numeric limits, then builds
 * one check per word set or reads a checks file with the same engines and pages as defaults.
 * ReadPages, CheckSite and CheckWords are also called by the checks-file reader, so both paths
 * word their errors alike. HelpText puts the parser's option list under this file's own usage
 * text.
 */
#include "cli/cli_arguments.h"

#include "cli/checks_file.h"
#include "platform/process/locations.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QUrl>

namespace cli {
namespace {

// The short name is prepended, so the long name is always last. For example, ("s", "site") gives
// names {"s", "site"}, and LongName relies on that order.
QCommandLineOption ValueOption(const char* shortName, const char* name, const char* description,
                               const char* valueName) {
  QStringList names{QString::fromLatin1(name)};
  if (shortName) names.prepend(QString::fromLatin1(shortName));
  return {names, QString::fromUtf8(description), QString::fromLatin1(valueName)};
}

// Built like ValueOption but without a value name, so the parser treats it as a switch.
QCommandLineOption Flag(const char* shortName, const char* name, const char* description) {
  QStringList names{QString::fromLatin1(name)};
  if (shortName) names.prepend(QString::fromLatin1(shortName));
  return {names, QString::fromUtf8(description)};
}

// Each member builds its option in its initialiser, so one instance serves both AddTo and the
// later isSet and value lookups.
struct Options {
  QCommandLineOption site = ValueOption("s", "site", "The web site to look for, as a host name: example.com.", "SITE");
  QCommandLineOption words = ValueOption("w", "words", "Search words; repeat for more word sets.", "WORDS");
  QCommandLineOption checks = ValueOption(
      "c", "checks", "Run every check of the CSV file FILE (columns site, words, engines, pages).", "FILE");
  QCommandLineOption engines =
      ValueOption("e", "engines", "Engines by name, comma-separated, any letter case (see --list-engines).",
                  "NAME,NAME");
  QCommandLineOption all = Flag("a", "all", "Every engine.");
  QCommandLineOption enginesFile =
      ValueOption(nullptr, "engines-file", "Read the user's engines from FILE instead of engines.json.", "FILE");
  QCommandLineOption pages =
      ValueOption("p", "pages", "Result pages beyond the first, a whole number from 0 to 100 (10).", "N");
  QCommandLineOption jobs = ValueOption("j", "jobs", "Engines asked at the same time, 1 to 256 (8).", "N");
  QCommandLineOption timeout =
      ValueOption("t", "timeout", "Seconds each page may take, 1 to 60 (5).", "SECONDS");
  QCommandLineOption delay =
      ValueOption(nullptr, "delay", "Milliseconds between two requests to one host (0).", "MS");
  QCommandLineOption format = ValueOption(
      "f", "format", "csv, json, ndjson or table (table on a terminal, csv otherwise).", "FORMAT");
  QCommandLineOption output =
      ValueOption("o", "output", "Write the results to FILE; - is standard output.", "FILE");
  QCommandLineOption append = ValueOption(
      nullptr, "append", "Add the rows to the CSV file FILE; the header only when it is new.", "FILE");
  QCommandLineOption quiet = Flag("q", "quiet", "No progress on standard error.");
  QCommandLineOption listEngines = Flag(nullptr, "list-engines", "Print the engines' names.");
  QCommandLineOption acceptTerms =
      Flag(nullptr, "accept-terms", "Show the terms and the licence agreement and accept them.");
  QCommandLineOption yes =
      Flag("y", "yes", "With --accept-terms: accept both without asking (for hosts without a terminal).");
  QCommandLineOption version = Flag("V", "version", "Print the version.");
  QCommandLineOption help = Flag("h", "help", "Show this help.");

  // All nineteen members are listed here; a member left out would be unknown to the parser and
  // fail its parse.
  void AddTo(QCommandLineParser& parser) const {
    parser.addOptions({site, words, checks, engines, all, enginesFile, pages, jobs, timeout, delay, format, output, append,
                       quiet, listEngines, acceptTerms, yes, version, help});
  }
};

// The options that belong to a run.
bool AnyRunOption(const QCommandLineParser& parser, const Options& o) {
  // --engines-file and --yes are left out: --engines-file may go with --list-engines, and --yes is
  // checked on its own.
  for (const QCommandLineOption* option : {&o.site, &o.words, &o.checks, &o.engines, &o.all, &o.pages, &o.jobs,
                                           &o.timeout, &o.delay, &o.format, &o.output, &o.append, &o.quiet})
    if (parser.isSet(*option)) return true;
  return false;
}

bool Fail(QString* error, const QString& text) {
  *error = text;
  return false;
}

// For example, the jobs option gives "--jobs", since its short name "j" comes first.
QString LongName(const QCommandLineOption& option) { return QStringLiteral("--") + option.names().last(); }

// Matches lowercase names exactly, so "CSV" is not a format.
std::optional<OutputFormat> FormatNamed(const QString& name) {
  if (name == QLatin1String("csv")) return OutputFormat::Csv;
  if (name == QLatin1String("json")) return OutputFormat::Json;
  if (name == QLatin1String("ndjson")) return OutputFormat::Ndjson;
  if (name == QLatin1String("table")) return OutputFormat::Table;
  return std::nullopt;
}

// A whole number from `least` to `most` written in plain digits, nothing around them.
std::optional<int> WholeNumber(const QString& text, int least, int most) {
  // At most nine digits keeps toInt within int range (999999999 fits). Signs, spaces and "+5" are
  // refused; leading zeros pass, so "007" reads as 7.
  if (text.isEmpty() || text.size() > 9) return std::nullopt;
  for (const QChar c : text)
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
  const int value = text.toInt();
  if (value < least || value > most) return std::nullopt;
  return value;
}

// An unset option leaves *value as it was, so the request's default stands. `unit` goes after
// "whole number", giving for example "--timeout must be a whole number of seconds from 1 to 60,
// not "0"".
bool ReadWhole(const QCommandLineParser& parser, const QCommandLineOption& option, int least, int most,
               const QString& unit, int* value, QString* error) {
  if (!parser.isSet(option)) return true;
  const std::optional<int> read = WholeNumber(parser.value(option), least, most);
  if (!read)
    return Fail(error, QStringLiteral("%1 must be a whole number%2 from %3 to %4, not \"%5\"")
                           .arg(LongName(option), unit)
                           .arg(least)
                           .arg(most)
                           .arg(parser.value(option)));
  *value = *read;
  return true;
}

}  // namespace

// On failure *pages is left unchanged and `what` starts the message, as "--pages" or a file line's
// "pages".
bool ReadPages(const QString& text, const QString& what, int* pages, QString* error) {
  const std::optional<int> read = WholeNumber(text, 0, kMaxPages);
  if (!read)
    return Fail(error, QStringLiteral("%1 must be a whole number from 0 to %2, not \"%3\"").arg(what).arg(kMaxPages).arg(text));
  *pages = *read;
  return true;
}

bool CheckSite(const QString& site, const QString& what, QString* error) {
  if (site.trimmed().isEmpty()) return Fail(error, QStringLiteral("%1 is blank").arg(what));
  // The site is looked for as text in the result pages, where an address's
  // scheme and slashes rarely stand.
  if (site.contains(QLatin1String("://"))) {
    const QString host = QUrl(site.trimmed()).host();
    return Fail(error, QStringLiteral("%1 takes a host name, not an address: \"%2\"%3")
                           .arg(what, site,
                                host.isEmpty() ? QString() : QStringLiteral("; did you mean \"%1\"?").arg(host)));
  }
  return true;
}

// Any words with a non-space character pass.
bool CheckWords(const QString& words, const QString& what, QString* error) {
  if (words.trimmed().isEmpty()) return Fail(error, QStringLiteral("%1 is blank").arg(what));
  return true;
}

// parser.parse fails on an unknown option or an option missing its value. --words and --engines
// may repeat; every other value option is held to one value below.
bool ParseArguments(const QStringList& arguments, CliRequest* request, QString* error) {
  QCommandLineParser parser;
  const Options o;
  o.AddTo(parser);
  if (!parser.parse(arguments)) return Fail(error, parser.errorText());
  if (!parser.positionalArguments().isEmpty())
    return Fail(error, QStringLiteral("unexpected argument \"%1\"").arg(parser.positionalArguments().first()));
  // One value each: a second one would silently win over the first.
  for (const QCommandLineOption* single : {&o.site, &o.checks, &o.enginesFile, &o.pages, &o.jobs, &o.timeout, &o.delay, &o.format,
                                           &o.output, &o.append})
    if (parser.values(*single).size() > 1)
      return Fail(error, QStringLiteral("%1 is given more than once").arg(LongName(*single)));

  *request = CliRequest();
  // At most one of the four modes may be given, and then with no run option.
  const int modes = int(parser.isSet(o.listEngines)) + int(parser.isSet(o.acceptTerms)) +
                    int(parser.isSet(o.help)) + int(parser.isSet(o.version));
  if (modes > 1 || (modes == 1 && AnyRunOption(parser, o)))
    return Fail(error, QStringLiteral("--list-engines, --accept-terms, --version and --help each stand alone"));
  if (parser.isSet(o.yes) && !parser.isSet(o.acceptTerms))
    return Fail(error, QStringLiteral("--yes belongs to --accept-terms"));
  // The order of these assignments does not matter, since at most one mode is set by now.
  if (parser.isSet(o.help)) request->mode = Mode::Help;
  if (parser.isSet(o.version)) request->mode = Mode::Version;
  if (parser.isSet(o.listEngines)) request->mode = Mode::ListEngines;
  if (parser.isSet(o.acceptTerms)) request->mode = Mode::AcceptTerms;
  request->yes = parser.isSet(o.yes);
  // Only an explicitly named engines file must exist; the default location is read without that
  // test.
  const QString enginesFile = parser.isSet(o.enginesFile) ? parser.value(o.enginesFile) : platform::UserEnginesFile();
  if (parser.isSet(o.enginesFile) && !QFileInfo(enginesFile).isFile())
    return Fail(error, QStringLiteral("--engines-file \"%1\" is no file").arg(enginesFile));
  // The user's engines are read in every mode, so --list-engines shows them, and their problems
  // are kept in the request for the caller.
  RankscoutMod::UserEngineFile userEngines = RankscoutMod::ReadUserEngines(enginesFile);
  request->userEngines = RankscoutMod::DefinitionsOf(userEngines.engines);
  request->userEngineProblems = std::move(userEngines.problems);
  // A mode needs nothing more, so the run options are never read for it.
  if (modes == 1) return true;

  // --checks takes the place of --site and --words, so the site and word sets checked below apply
  // only without it.
  const bool fromFile = parser.isSet(o.checks);
  if (fromFile && (parser.isSet(o.site) || parser.isSet(o.words)))
    return Fail(error, QStringLiteral("--checks stands instead of --site and --words"));
  // Reads as empty when --site is unset; that only matters with --checks, where site goes unused.
  const QString site = parser.value(o.site);
  if (!fromFile && !parser.isSet(o.site)) return Fail(error, QStringLiteral("--site is missing"));
  if (!fromFile && !CheckSite(site, QStringLiteral("--site"), error)) return false;
  const QStringList wordSets = parser.values(o.words);
  if (!fromFile && wordSets.isEmpty()) return Fail(error, QStringLiteral("--words is missing"));
  for (const QString& words : wordSets)
    if (!CheckWords(words, QStringLiteral("--words"), error)) return false;

  if (parser.isSet(o.all) && parser.isSet(o.engines))
    return Fail(error, QStringLiteral("name the engines with --engines, or give --all"));
  // Without --checks, one of --engines or --all is required. With --checks it may be omitted,
  // since each line can name its own engines.
  if (!fromFile && !parser.isSet(o.all) && !parser.isSet(o.engines))
    return Fail(error, QStringLiteral("name the engines with --engines, or give --all"));
  // Stays empty with --checks when no engines are named, which tells ReadChecks that every line
  // must supply them.
  std::vector<NamedEngine> engines;
  if (parser.isSet(o.all)) {
    engines = AllEngines(request->userEngines);
  } else if (parser.isSet(o.engines)) {
    QStringList names;
    // Values of repeated options are pooled: "--engines a,b --engines c" gives a, b and c.
    for (const QString& value : parser.values(o.engines))
      for (const QString& name : value.split(QLatin1Char(','), Qt::SkipEmptyParts)) names << name.trimmed();
    // For example, "--engines ," splits into nothing and is refused here.
    if (names.isEmpty()) return Fail(error, QStringLiteral("--engines names no engine"));
    if (!SelectEngines(names, &engines, error, request->userEngines)) return false;
  }

  // 10 is the default number of pages beyond the first, the same as CheckDefaults.pages.
  int pages = 10;
  if (parser.isSet(o.pages) && !ReadPages(parser.value(o.pages), QStringLiteral("--pages"), &pages, error))
    return false;
  // The || chain stops at the first bad option; unset options keep the defaults of CliRequest.
  if (!ReadWhole(parser, o.jobs, 1, kMaxJobs, QString(), &request->jobs, error) ||
      !ReadWhole(parser, o.timeout, 1, kMaxTimeoutSeconds, QStringLiteral(" of seconds"), &request->timeoutSeconds,
                 error) ||
      !ReadWhole(parser, o.delay, 0, kMaxDelayMs, QStringLiteral(" of milliseconds"), &request->delayMs, error))
    return false;
  // An unset format stays nullopt, so the choice between table and csv is left for later.
  if (parser.isSet(o.format)) {
    request->format = FormatNamed(parser.value(o.format));
    if (!request->format)
      return Fail(error, QStringLiteral("--format must be csv, json, ndjson or table, not \"%1\"").arg(parser.value(o.format)));
  }
  if (parser.isSet(o.output) && parser.isSet(o.append))
    return Fail(error, QStringLiteral("--output and --append cannot be used together"));
  request->outputFile = parser.value(o.output);
  request->appendFile = parser.value(o.append);
  // "--output=" is set but has an empty value, and is refused here.
  if ((parser.isSet(o.output) && request->outputFile.isEmpty()) ||
      (parser.isSet(o.append) && request->appendFile.isEmpty()))
    return Fail(error, QStringLiteral("--output and --append need a file name"));
  // An unset format counts as CSV, so --append alone passes.
  if (parser.isSet(o.append) && request->format.value_or(OutputFormat::Csv) != OutputFormat::Csv)
    return Fail(error, QStringLiteral("--append adds CSV rows; it takes no other --format"));
  request->quiet = parser.isSet(o.quiet);

  // The defaults point at request->userEngines, which outlives the ReadChecks call that uses it.
  if (fromFile)
    return ReadChecks(parser.value(o.checks), {engines, pages, &request->userEngines}, &request->checks, error);
  // For example, --words "a b" --words c gives two checks, sharing one site, engine list and page
  // count.
  for (const QString& words : wordSets) request->checks.push_back({site, words, engines, pages});
  return true;
}

QString UsageText() {
  return QStringLiteral(
      "Usage: rankscout-cli --site SITE --words WORDS [--words WORDS...] [--engines NAME,NAME... | --all]\n"
      "                     [--engines-file FILE] [--pages N] [--jobs N] [--timeout SECONDS] [--delay MS]\n"
      "                     [--format csv|json|ndjson|table] [--output FILE | --append FILE] [--quiet]\n"
      "       rankscout-cli --checks FILE [--engines NAME,NAME... | --all] [--pages N] [options as above]\n"
      "       rankscout-cli --list-engines [--engines-file FILE]\n"
      "       rankscout-cli --accept-terms [--yes]\n"
      "       rankscout-cli --version\n");
}

// A fresh Options gives the same option texts that ParseArguments uses.
QString HelpText() {
  QCommandLineParser parser;
  Options().AddTo(parser);
  // The parser's own text starts with its usage line; ours replaces it.
  const QString options = parser.helpText();
  // The text before "Options:" is dropped, so only the parser's option list follows this file's
  // own usage text.
  const qsizetype start = options.indexOf(QLatin1String("Options:"));
  return UsageText() + QStringLiteral(
                           "\nFinds the result pages on which search engines list SITE for WORDS, as the "
                           "desktop program does.\n\n") +
         options.mid(start) +
         QStringLiteral("\nExit status: 0 every engine fully checked, 4 some pages could not be read, 2 no page "
                        "could be read, 1 bad arguments or an output that cannot be written, 5 the results could "
                        "not be written, 3 the terms and licence are not accepted, 130, 143 and 129 stopped by "
                        "SIGINT (Ctrl+C), SIGTERM and SIGHUP.\n");
}

}  // namespace cli
