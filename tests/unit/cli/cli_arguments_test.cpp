#include "cli/cli_arguments.h"
#include "cli/engine_names.h"
#include "search/engine_catalogue.h"
#include "tests/support/cli_process.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using cli::CliRequest;

QStringList Captions(const std::vector<cli::NamedEngine>& engines) {
  QStringList captions;
  for (const cli::NamedEngine& engine : engines) captions << engine.caption;
  return captions;
}

bool Parse(const QStringList& arguments, CliRequest* request, QString* error) {
  return cli::ParseArguments(QStringList{"rankscout-cli"} + arguments, request, error);
}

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
      {{"--site", "example.com", "--words", "red shoes", "--engines", "Goaio"},
       "the engine \"Goaio\" has no search address; see --list-engines"},
      {{"--site", "example.com", "--words", "red shoes", "--all", "--pages", "ten"},
       "--pages \"ten\" is not a number"},
      {{"--site", "example.com", "--words", "red shoes", "--all", "--jobs", "0"},
       "--jobs must be a whole number from 1 to 256"},
      {{"--site", "example.com", "--words", "red shoes", "--all", "--format", "xml"},
       "--format must be csv, json or table, not \"xml\""},
      {{"--site", "example.com", "--words", "red shoes", "--all", "--output", "a.csv", "--append", "b.csv"},
       "--output and --append cannot be used together"},
      {{"--site", "example.com", "--words", "red shoes", "--all", "--append", "b.csv", "--format", "json"},
       "--append adds CSV rows; it takes no other --format"},
      {{"--site", "example.com", "--words", "red shoes", "--all", "--colour"}, "Unknown option 'colour'."},
      {{"--list-engines", "--all"}, "--list-engines, --accept-terms and --help each stand alone"},
  };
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

TEST(CliArguments, PagesAreReadAsThePagesBoxReadsThemAndDefaultsHold) {
  const struct {
    const char* pages;  // nullptr: not given
    double value;
  } cases[] = {{nullptr, 10}, {"2", 2}, {"2.5", 2.5}, {"12 pages", 12}, {"-1", -1}, {"0", 0}, {" 1 0", 10}};
  for (const auto& c : cases) {
    QStringList arguments{"--site", "example.com", "--words", "red shoes", "--all"};
    if (c.pages) arguments << "--pages" << c.pages;
    CliRequest request;
    QString error;
    ASSERT_TRUE(Parse(arguments, &request, &error)) << error.toStdString();
    EXPECT_DOUBLE_EQ(request.pagesToSearch, c.value) << (c.pages ? c.pages : "default");
    EXPECT_EQ(request.jobs, 8);
    EXPECT_FALSE(request.format.has_value());
  }
}

TEST(CliArguments, EnginesRunInBoxOrderEachOnceWhateverOrderTheyAreNamedIn) {
  CliRequest request;
  QString error;
  ASSERT_TRUE(Parse({"--site", "s", "--words", "w", "--engines", "Google,Info,Alta Vista", "--engines",
                     " AOL ,Info,Google"},
                    &request, &error))
      << error.toStdString();
  EXPECT_EQ(Captions(request.engines), (QStringList{"Alta Vista", "AOL", "Google", "Info"}));
}

TEST(EngineNames, AllIsEveryDefinitionOnceInBoxOrder) {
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

  const testsupport::CliRun list = testsupport::RunCli({"--list-engines"});
  EXPECT_EQ(list.exitCode, 0);
  EXPECT_EQ(QString::fromUtf8(list.out), captions.join('\n') + '\n');
}

}  // namespace
