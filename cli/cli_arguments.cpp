#include "cli/cli_arguments.h"

#include "platform/process/locations.h"
#include "search/search_words.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace cli {
namespace {

struct Options {
  QCommandLineOption site{QStringLiteral("site"), QStringLiteral("The web site to look for."), QStringLiteral("SITE")};
  QCommandLineOption words{QStringLiteral("words"), QStringLiteral("Search words; repeat for more word sets."),
                           QStringLiteral("WORDS")};
  QCommandLineOption engines{QStringLiteral("engines"),
                             QStringLiteral("Engines by name, comma-separated (see --list-engines)."),
                             QStringLiteral("NAME,NAME")};
  QCommandLineOption all{QStringLiteral("all"), QStringLiteral("Every engine.")};
  QCommandLineOption enginesFile{QStringLiteral("engines-file"),
                                 QStringLiteral("Read the user's engines from FILE instead of engines.json."),
                                 QStringLiteral("FILE")};
  QCommandLineOption pages{QStringLiteral("pages"),
                           QStringLiteral("Result pages beyond the first, read as the pages box reads it (10)."),
                           QStringLiteral("N")};
  QCommandLineOption jobs{QStringLiteral("jobs"), QStringLiteral("Engines asked at the same time (8)."),
                          QStringLiteral("N")};
  QCommandLineOption format{QStringLiteral("format"),
                            QStringLiteral("csv, json or table (table on a terminal, csv otherwise)."),
                            QStringLiteral("FORMAT")};
  QCommandLineOption output{QStringLiteral("output"), QStringLiteral("Write the results to FILE."),
                            QStringLiteral("FILE")};
  QCommandLineOption append{QStringLiteral("append"),
                            QStringLiteral("Add the rows to the CSV file FILE; the header only when it is new."),
                            QStringLiteral("FILE")};
  QCommandLineOption quiet{QStringLiteral("quiet"), QStringLiteral("No progress on standard error.")};
  QCommandLineOption listEngines{QStringLiteral("list-engines"), QStringLiteral("Print the engines' names.")};
  QCommandLineOption acceptTerms{QStringLiteral("accept-terms"),
                                 QStringLiteral("Show the terms and the licence agreement and accept them.")};
  QCommandLineOption help{QStringList{QStringLiteral("h"), QStringLiteral("help")},
                          QStringLiteral("Show this help.")};

  void AddTo(QCommandLineParser& parser) const {
    parser.addOptions({site, words, engines, all, enginesFile, pages, jobs, format, output, append, quiet, listEngines,
                       acceptTerms, help});
  }
};

// The options that belong to a run.
bool AnyRunOption(const QCommandLineParser& parser, const Options& o) {
  for (const QCommandLineOption* option :
       {&o.site, &o.words, &o.engines, &o.all, &o.pages, &o.jobs, &o.format, &o.output, &o.append, &o.quiet})
    if (parser.isSet(*option)) return true;
  return false;
}

bool Fail(QString* error, const QString& text) {
  *error = text;
  return false;
}

std::optional<OutputFormat> FormatNamed(const QString& name) {
  if (name == QLatin1String("csv")) return OutputFormat::Csv;
  if (name == QLatin1String("json")) return OutputFormat::Json;
  if (name == QLatin1String("table")) return OutputFormat::Table;
  return std::nullopt;
}

}  // namespace

bool ParseArguments(const QStringList& arguments, CliRequest* request, QString* error) {
  QCommandLineParser parser;
  const Options o;
  o.AddTo(parser);
  if (!parser.parse(arguments)) return Fail(error, parser.errorText());
  if (!parser.positionalArguments().isEmpty())
    return Fail(error, QStringLiteral("unexpected argument \"%1\"").arg(parser.positionalArguments().first()));

  *request = CliRequest();
  const int modes = int(parser.isSet(o.listEngines)) + int(parser.isSet(o.acceptTerms)) + int(parser.isSet(o.help));
  if (modes > 1 || (modes == 1 && AnyRunOption(parser, o)))
    return Fail(error, QStringLiteral("--list-engines, --accept-terms and --help each stand alone"));
  if (parser.isSet(o.help)) request->mode = Mode::Help;
  if (parser.isSet(o.listEngines)) request->mode = Mode::ListEngines;
  if (parser.isSet(o.acceptTerms)) request->mode = Mode::AcceptTerms;
  const QString enginesFile = parser.isSet(o.enginesFile) ? parser.value(o.enginesFile) : platform::UserEnginesFile();
  if (parser.isSet(o.enginesFile) && !QFileInfo(enginesFile).isFile())
    return Fail(error, QStringLiteral("--engines-file \"%1\" is no file").arg(enginesFile));
  RankscoutMod::UserEngineFile userEngines = RankscoutMod::ReadUserEngines(enginesFile);
  request->userEngines = RankscoutMod::DefinitionsOf(userEngines.engines);
  request->userEngineProblems = std::move(userEngines.problems);
  if (modes == 1) return true;

  request->site = parser.value(o.site);
  if (request->site.isEmpty()) return Fail(error, QStringLiteral("--site is missing"));
  request->wordSets = parser.values(o.words);
  if (request->wordSets.isEmpty()) return Fail(error, QStringLiteral("--words is missing"));
  if (request->wordSets.contains(QString())) return Fail(error, QStringLiteral("--words is empty"));

  if (parser.isSet(o.all) == parser.isSet(o.engines))
    return Fail(error, QStringLiteral("name the engines with --engines, or give --all"));
  if (parser.isSet(o.all)) {
    request->engines = AllEngines(request->userEngines);
  } else {
    QStringList names;
    for (const QString& value : parser.values(o.engines))
      for (const QString& name : value.split(QLatin1Char(','), Qt::SkipEmptyParts)) names << name.trimmed();
    if (names.isEmpty()) return Fail(error, QStringLiteral("--engines names no engine"));
    if (!SelectEngines(names, &request->engines, error, request->userEngines)) return false;
  }

  if (parser.isSet(o.pages)) {
    const std::optional<double> pages = RankscoutMod::ReadLeadingNumber(parser.value(o.pages));
    if (!pages) return Fail(error, QStringLiteral("--pages \"%1\" is not a number").arg(parser.value(o.pages)));
    request->pagesToSearch = *pages;
  }
  if (parser.isSet(o.jobs)) {
    bool whole = false;
    request->jobs = parser.value(o.jobs).toInt(&whole);
    if (!whole || request->jobs < 1 || request->jobs > kMaxJobs)
      return Fail(error, QStringLiteral("--jobs must be a whole number from 1 to %1").arg(kMaxJobs));
  }
  if (parser.isSet(o.format)) {
    request->format = FormatNamed(parser.value(o.format));
    if (!request->format)
      return Fail(error, QStringLiteral("--format must be csv, json or table, not \"%1\"").arg(parser.value(o.format)));
  }
  if (parser.isSet(o.output) && parser.isSet(o.append))
    return Fail(error, QStringLiteral("--output and --append cannot be used together"));
  request->outputFile = parser.value(o.output);
  request->appendFile = parser.value(o.append);
  if ((parser.isSet(o.output) && request->outputFile.isEmpty()) ||
      (parser.isSet(o.append) && request->appendFile.isEmpty()))
    return Fail(error, QStringLiteral("--output and --append need a file name"));
  if (parser.isSet(o.append) && request->format.value_or(OutputFormat::Csv) != OutputFormat::Csv)
    return Fail(error, QStringLiteral("--append adds CSV rows; it takes no other --format"));
  request->quiet = parser.isSet(o.quiet);
  return true;
}

QString UsageText() {
  return QStringLiteral(
      "Usage: rankscout-cli --site SITE --words WORDS [--words WORDS...] [--engines NAME,NAME... | --all]\n"
      "                     [--engines-file FILE] [--pages N] [--jobs N] [--format csv|json|table]\n"
      "                     [--output FILE | --append FILE] [--quiet]\n"
      "       rankscout-cli --list-engines [--engines-file FILE]\n"
      "       rankscout-cli --accept-terms\n");
}

QString HelpText() {
  QCommandLineParser parser;
  Options().AddTo(parser);
  // The parser's own text starts with its usage line; ours replaces it.
  const QString options = parser.helpText();
  const qsizetype start = options.indexOf(QLatin1String("Options:"));
  return UsageText() + QStringLiteral(
                           "\nFinds the result pages on which search engines list SITE for WORDS, as the "
                           "desktop program does.\n\n") +
         options.mid(start) +
         QStringLiteral("\nExit status: 0 the run completed, 1 bad arguments, 2 no page could be read, 3 the "
                        "terms and licence are not accepted, 130 stopped by Ctrl+C.\n");
}

}  // namespace cli
