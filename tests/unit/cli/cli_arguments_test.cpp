/*
 * Tests the command-line front end. It covers argument parsing into a CliRequest, the history
 * options taken out of a run's arguments, the checks-file parser and the list of engine names.
 * Some tests call the parsers in-process through Parse; others start the real program through
 * RunCli and check its exit code, standard output and standard error. kRun holds a complete valid
 * run, so each bad case adds only the option under test.
 */
#include "cli/checks_file.h"
#include "cli/cli_arguments.h"
#include "cli/engine_names.h"
#include "cli/history_command.h"
#include "platform/process/program_identity.h"
#include "search/engine_catalogue.h"
#include "tests/support/cli_process.h"
#include "tests/support/test_environment.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using cli::CliRequest;

// Engine captions in the order the list holds them, so engine lists can be compared as plain
// strings.
QStringList Captions(const std::vector<cli::NamedEngine>& engines) {
  QStringList captions;
  for (const cli::NamedEngine& engine : engines) captions << engine.caption;
  return captions;
}

// ParseArguments takes a full argument list whose first entry is the program name, so one is put
// in front.
bool Parse(const QStringList& arguments, CliRequest* request, QString* error) {
  return cli::ParseArguments(QStringList{"rankscout-cli"} + arguments, request, error);
}

// A run that parses without error: a site, search words and every engine.
const QStringList kRun{"--site", "example.com", "--words", "red shoes", "--all"};

TEST(CliArguments, BadArgumentsEndWithTheirMessageAndTheUsage) {
  const struct {
    QStringList arguments;
    const char* message;
  } cases[] = {
      {{"--words", "red shoes", "--all"}, "--site is missing"},
      {{"--site", "example.com", "--all"}, "--words is missing"},
      {{"--site", "example.com", "--words", "red shoes"}, "name the engines with --engines, or give --all"},
      {{"--site", "example.com", "--words", "red shoes", "--all", "--engines", "Google"},
       "name the engines with --engines, or give --all"},
      {{"--site", "example.com", "--words", "red shoes", "--engines", "Gogle"},
       "unknown engine \"Gogle\"; did you mean Go, Google?"},
      {{"--site", "example.com", "--words", "red shoes", "--engines", "Google,Xyzzy"},
       "unknown engine \"Xyzzy\"; see --list-engines"},
      {{"--site", "example.com", "--words", "red shoes", "--engines", "goaio"},
       "the engine \"goaio\" has no search address; see --list-engines"},
      {kRun + QStringList{"--jobs", "0"}, "--jobs must be a whole number from 1 to 256, not \"0\""},
      {kRun + QStringList{"--format", "xml"}, "--format must be csv, json, ndjson or table, not \"xml\""},
      {kRun + QStringList{"--output", "a.csv", "--append", "b.csv"}, "--output and --append cannot be used together"},
      {kRun + QStringList{"--append", "b.csv", "--format", "json"}, "--append adds CSV rows; it takes no other --format"},
      {kRun + QStringList{"--colour"}, "Unknown option 'colour'."},
      {{"--list-engines", "--all"}, "--list-engines, --accept-terms, --version and --help each stand alone"},
      {{"--version", "--site", "x"}, "--list-engines, --accept-terms, --version and --help each stand alone"},
      {{"--yes"}, "--yes belongs to --accept-terms"},
      // Blank and address-like inputs.
      {{"--site", "  ", "--words", "red shoes", "--all"}, "--site is blank"},
      {{"--site", "", "--words", "red shoes", "--all"}, "--site is blank"},
      {{"--site", "example.com", "--words", " \t", "--all"}, "--words is blank"},
      {{"--site", "https://www.example.com/shop/", "--words", "red shoes", "--all"},
       "--site takes a host name, not an address: \"https://www.example.com/shop/\"; did you mean "
       "\"www.example.com\"?"},
      // Pages: whole numbers from 0 to 100, nothing else.
      {kRun + QStringList{"--pages", "ten"}, "--pages must be a whole number from 0 to 100, not \"ten\""},
      {kRun + QStringList{"--pages", "1e300"}, "--pages must be a whole number from 0 to 100, not \"1e300\""},
      {kRun + QStringList{"--pages", "99999"}, "--pages must be a whole number from 0 to 100, not \"99999\""},
      {kRun + QStringList{"--pages", "101"}, "--pages must be a whole number from 0 to 100, not \"101\""},
      {kRun + QStringList{"--pages", "-1"}, "--pages must be a whole number from 0 to 100, not \"-1\""},
      {kRun + QStringList{"--pages", "3abc"}, "--pages must be a whole number from 0 to 100, not \"3abc\""},
      {kRun + QStringList{"--pages", "2.5"}, "--pages must be a whole number from 0 to 100, not \"2.5\""},
      {kRun + QStringList{"--pages", " 1 0"}, "--pages must be a whole number from 0 to 100, not \" 1 0\""},
      {kRun + QStringList{"-p", ""}, "--pages must be a whole number from 0 to 100, not \"\""},
      {kRun + QStringList{"--timeout", "0"}, "--timeout must be a whole number of seconds from 1 to 60, not \"0\""},
      {kRun + QStringList{"--timeout", "61"}, "--timeout must be a whole number of seconds from 1 to 60, not \"61\""},
      {kRun + QStringList{"--delay", "-5"},
       "--delay must be a whole number of milliseconds from 0 to 600000, not \"-5\""},
      // One value each for the single-value options.
      {kRun + QStringList{"--site", "other.example"}, "--site is given more than once"},
      {kRun + QStringList{"--pages", "1", "-p", "2"}, "--pages is given more than once"},
      {kRun + QStringList{"-o", "a.csv", "--output", "b.csv"}, "--output is given more than once"},
      {kRun + QStringList{"--format", "csv", "-f", "csv"}, "--format is given more than once"},
      {{"--checks", "c.csv", "--site", "example.com"}, "--checks stands instead of --site and --words"},
      {{"--checks", "no-such-checks.csv", "--all"}, "cannot read the checks file no-such-checks.csv: No such file or directory"},
  };
  // Each bad case must exit with code 1 and print nothing on standard output. Standard error must
  // start with the program-name prefix, the case's one-line message and a newline, with the usage
  // text somewhere after.
  for (const auto& c : cases) {
    const testsupport::CliRun run = testsupport::RunCli(c.arguments);
    const QString joined = c.arguments.join(' ');
    EXPECT_EQ(run.exitCode, 1) << joined.toStdString();
    const QString err = QString::fromUtf8(run.err);
    EXPECT_TRUE(err.startsWith(QStringLiteral("rankscout-cli: ") + c.message + "\n"))
        << joined.toStdString() << "\n" << err.toStdString();
    EXPECT_TRUE(err.contains("Usage: rankscout-cli --site SITE --words WORDS")) << joined.toStdString();
    EXPECT_TRUE(run.out.isEmpty()) << joined.toStdString();
  }
}

TEST(CliArguments, ShortOptionsAndDefaultsMakeTheSameRequestAsLongOnes) {
  CliRequest shortRequest, longRequest, defaults;
  QString error;
  // Uses short flags, a repeated -w, engine names in any letter case and "-o -". The long form
  // below must give an identical request.
  ASSERT_TRUE(Parse({"-s", "example.com", "-w", "red shoes", "-w", "blue", "-e", "google,ALTA VISTA", "-p", "0",
                     "-j", "3", "-t", "7", "--delay", "250", "-f", "ndjson", "-o", "-", "-q"},
                    &shortRequest, &error))
      << error.toStdString();
  ASSERT_TRUE(Parse({"--site", "example.com", "--words", "red shoes", "--words", "blue", "--engines",
                     "Google,Alta Vista", "--pages", "0", "--jobs", "3", "--timeout", "7", "--delay", "250",
                     "--format", "ndjson", "--output", "-", "--quiet"},
                    &longRequest, &error))
      << error.toStdString();
  // Two --words values make two checks that share the site, engines and pages. The engines come
  // back in box order, not in the order they were named.
  for (const CliRequest* request : {&shortRequest, &longRequest}) {
    ASSERT_EQ(request->checks.size(), 2u);
    EXPECT_EQ(request->checks[1].words, "blue");
    EXPECT_EQ(request->checks[0].site, "example.com");
    // Names in any letter case stand for the engines' own captions.
    EXPECT_EQ(Captions(request->checks[0].engines), (QStringList{"Alta Vista", "Google"}));
    EXPECT_EQ(request->checks[0].pages, 0);
    EXPECT_EQ(request->jobs, 3);
    EXPECT_EQ(request->timeoutSeconds, 7);
    EXPECT_EQ(request->delayMs, 250);
    EXPECT_EQ(request->format, cli::OutputFormat::Ndjson);
    EXPECT_EQ(request->outputFile, "-");
    EXPECT_TRUE(request->quiet);
  }
  // "-as" packs -a (all engines) with -s, which takes example.com. Here 100, the top of the range,
  // is accepted. The options left out show the defaults: 8 jobs, a 5 s timeout, no delay and no
  // format chosen.
  ASSERT_TRUE(Parse({"-as", "example.com", "-w", "w", "-p", "100"}, &defaults, &error)) << error.toStdString();
  EXPECT_EQ(defaults.checks[0].pages, 100);
  EXPECT_EQ(defaults.checks[0].engines.size(), RankscoutMod::EngineCatalogue().size());
  EXPECT_EQ(defaults.jobs, 8);
  EXPECT_EQ(defaults.timeoutSeconds, 5);
  EXPECT_EQ(defaults.delayMs, 0);
  EXPECT_FALSE(defaults.format.has_value());
}

TEST(CliArguments, HistoryOptionsAreTakenOutOfARunsArgumentsInEitherForm) {
  const struct {
    QStringList given;
    bool keep;
    QString database;  // "!" the options are refused
  } cases[] = {
      {{"--database", "h.sqlite"}, true, "h.sqlite"},
      {{"--database=postgresql://u@db/h"}, true, "postgresql://u@db/h"},
      {{"--no-history"}, false, ""},
      {{"--database"}, true, "!"},
      {{"--database="}, true, "!"},
      {{"--database", ""}, true, "!"},
  };
  for (const auto& c : cases) {
    // Last, so that a bare --database has nothing after it to take.
    QStringList arguments = QStringList{"rankscout-cli", "--site", "example.com", "--all"} + c.given;
    cli::HistoryChoice choice;
    QString error;
    // TakeHistoryOptions removes the history options from the list in place, leaving the run's own
    // arguments for the normal parser.
    const bool taken = cli::TakeHistoryOptions(&arguments, &choice, &error);
    // A bare --database, an empty --database= and an empty separate value are all refused with the
    // same message.
    if (c.database == "!") {
      EXPECT_FALSE(taken) << c.given.join(' ').toStdString();
      EXPECT_EQ(error, "--database needs a file or a postgresql:// address");
      continue;
    }
    ASSERT_TRUE(taken) << error.toStdString();
    // Whether given as two words or as --database=value, the options leave nothing behind in the
    // remaining arguments.
    EXPECT_EQ(arguments, (QStringList{"rankscout-cli", "--site", "example.com", "--all"}));
    EXPECT_EQ(choice.keep, c.keep);
    EXPECT_EQ(choice.database, c.database);
  }
}

TEST(CliArguments, VersionAndAcceptTermsWithYesStandAlone) {
  // --version and -V print the same single line, the program name and its version, and exit 0.
  const testsupport::CliRun version = testsupport::RunCli({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(QString::fromUtf8(version.out), "rankscout-cli " + platform::ProgramVersion() + "\n");
  EXPECT_EQ(testsupport::RunCli({"-V"}).out, version.out);
  CliRequest request;
  QString error;
  // -y is accepted alongside --accept-terms; given alone it is refused, as the bad-argument table
  // shows.
  ASSERT_TRUE(Parse({"--accept-terms", "-y"}, &request, &error)) << error.toStdString();
  EXPECT_EQ(request.mode, cli::Mode::AcceptTerms);
  EXPECT_TRUE(request.yes);
}

TEST(CliArguments, EnginesRunInBoxOrderEachOnceWhateverOrderTheyAreNamedIn) {
  CliRequest request;
  QString error;
  // Two --engines lists with repeats, padding blanks and mixed case give their union, each engine
  // once.
  ASSERT_TRUE(Parse({"--site", "s", "--words", "w", "--engines", "Google,Info,Alta Vista", "--engines",
                     " AOL ,info,GOOGLE"},
                    &request, &error))
      << error.toStdString();
  EXPECT_EQ(Captions(request.checks[0].engines), (QStringList{"Alta Vista", "AOL", "Google", "Info"}));
}

TEST(ChecksFile, EachLineIsACheckWithTheCommandLinesEnginesAndPagesWhereItLeavesThemOut) {
  // Fallbacks for cells a line leaves empty or columns it lacks: 3 pages, and the engines that
  // SelectEngines fills in next.
  cli::CheckDefaults defaults{{}, 3};
  QString selectError;
  ASSERT_TRUE(cli::SelectEngines({"Google"}, &defaults.engines, &selectError));
  std::vector<cli::Check> checks;
  QString error;
  // The header uses mixed case and its own column order. The text has CRLF line ends, a blank
  // line, a quoted field holding commas and doubled quotes, and a last line without a newline.
  ASSERT_TRUE(cli::ParseChecks("Pages,site,words,engines\r\n"
                               ",example.com,red shoes,\r\n"
                               "\r\n"
                               "7,shop.example,\"blue, \"\"suede\"\" shoes\",\"alta vista,AOL\"\n"
                               "0,example.com,c# tips,google",
                               "checks.csv", defaults, &checks, &error))
      << error.toStdString();
  // Three checks, since the blank line makes none. The first takes the fallback engine and 3 pages
  // from its empty cells; the third keeps its explicit 0.
  ASSERT_EQ(checks.size(), 3u);
  EXPECT_EQ(checks[0].site, "example.com");
  EXPECT_EQ(checks[0].words, "red shoes");
  EXPECT_EQ(Captions(checks[0].engines), QStringList{"Google"});
  EXPECT_EQ(checks[0].pages, 3);
  // Doubled quotes inside a quoted field stand for one quote mark, and the commas inside it do not
  // split fields.
  EXPECT_EQ(checks[1].words, "blue, \"suede\" shoes");
  EXPECT_EQ(Captions(checks[1].engines), (QStringList{"Alta Vista", "AOL"}));
  EXPECT_EQ(checks[1].pages, 7);
  EXPECT_EQ(checks[2].pages, 0);

  const struct {
    const char* text;
    const char* error;
  } bad[] = {
      {"", "checks.csv holds no header line"},
      {"site,words\n", "checks.csv holds no check"},
      {"site,query\nexample.com,x\n", "checks.csv, line 1: unknown column \"query\"; the columns are site, words, "
                                      "engines and pages"},
      {"site,engines\nexample.com,Google\n", "checks.csv, line 1: the header must name the columns site and words"},
      {"site,words\nexample.com,red\nexample.com\n", "checks.csv, line 3: 1 fields where the header has 2"},
      {"site,words,pages\nexample.com,red,101\n", "checks.csv, line 2: pages must be a whole number from 0 to 100, not \"101\""},
      {"site,words\nhttp://example.com/,red\n",
       "checks.csv, line 2: site takes a host name, not an address: \"http://example.com/\"; did you mean \"example.com\"?"},
      {"site,words\nexample.com, \n", "checks.csv, line 2: words is blank"},
      {"site,words,engines\nexample.com,red,Gogle\n", "checks.csv, line 2: unknown engine \"Gogle\"; did you mean Go, Google?"},
      {"site,words\nexample.com,\"red\n", "checks.csv, line 2: a quote is never closed"},
  };
  // Each bad text fails with a message naming the file and, past the empty-file cases, the line,
  // counted from 1 at the header.
  for (const auto& c : bad) {
    EXPECT_FALSE(cli::ParseChecks(c.text, "checks.csv", defaults, &checks, &error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
  // With empty fallbacks, a line that names no engines has none to take, so the first check line
  // is refused.
  EXPECT_FALSE(cli::ParseChecks("site,words\nexample.com,red\n", "checks.csv", {}, &checks, &error));
  EXPECT_EQ(error, "checks.csv, line 2: no engines; name them in an engines column, or give --engines or --all");
}

TEST(EngineNames, AllIsEveryDefinitionOnceInBoxOrder) {
  // AllEngines must hold each catalogue definition once: the set of definition pointers is exactly
  // as large as the list.
  const std::vector<cli::NamedEngine> all = cli::AllEngines();
  ASSERT_EQ(all.size(), RankscoutMod::EngineCatalogue().size());
  std::set<const RankscoutMod::EngineDefinition*> definitions;
  for (const cli::NamedEngine& engine : all) definitions.insert(engine.definition);
  EXPECT_EQ(definitions.size(), all.size());
  const QStringList captions = Captions(all);
  EXPECT_EQ(captions.mid(0, 4), (QStringList{"About", "Alexa", "AllTheWeb", "Alta Vista"}));
  // "Info" stands at its first box (26), before InfoSpace (27); Goaio has no definition.
  EXPECT_EQ(captions.indexOf("Info") + 1, captions.indexOf("InfoSpace"));
  EXPECT_EQ(captions.count("Info"), 1);
  EXPECT_FALSE(captions.contains("Goaio"));
  EXPECT_EQ(captions.last(), "MSN Beta");

  // --list-engines prints the same captions, one per line and in the same order, each ending in a
  // newline.
  const testsupport::CliRun list = testsupport::RunCli({"--list-engines"});
  EXPECT_EQ(list.exitCode, 0);
  EXPECT_EQ(QString::fromUtf8(list.out), captions.join('\n') + '\n');
}

}  // namespace
