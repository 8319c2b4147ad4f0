/*
 * Covers engines a user lists in engines.json: where the file lives, how ReadUserEngines reports
 * each fault as one message while keeping the good entries, how SaveUserEngines writes the file
 * and keeps an unreadable earlier one, and how such an engine runs through the fake web.
 * DefinitionOf turns an entry into an engine definition. PageCounterOf and PageAddress then turn
 * that definition, the encoded words and a page number into an address. The reading tests check
 * that the file is left exactly as it was.
 */
#include "platform/process/locations.h"
#include "search/ranking_run.h"
#include "search/user_engines.h"
#include "tests/support/fake_web.h"
#include "tests/support/qt_printers.h"
#include "tests/support/short_timings.h"
#include "tests/support/test_environment.h"

#include <QDir>
#include <QFileInfo>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

using namespace RankscoutMod;
using testsupport::FakeResponse;

// A complete entry, with the optional note; the tests splice it in as entry 1, so a later entry
// named "scout search" clashes with it.
const QByteArray kGoodEntry =
    R"({"name": "Scout Search", "address": "https://search.example/find?q={words}&from={start}", "resultsPerPage": 10, "note": "optional"})";

// The file sits in the settings file's folder, under the config folder that the test environment
// sets through XDG_CONFIG_HOME.
TEST(UserEngineFile, LivesBesideTheSettingsInTheConfigFolder) {
  EXPECT_EQ(QFileInfo(platform::UserEnginesFile()).fileName(), "engines.json");
  EXPECT_EQ(QFileInfo(platform::UserEnginesFile()).absolutePath(),
            QFileInfo(platform::SettingsFile()).absolutePath());
  EXPECT_TRUE(platform::UserEnginesFile().startsWith(qEnvironmentVariable("XDG_CONFIG_HOME")));
}

// The second entry has no note, which reads as an empty string, and its port survives in the
// address.
TEST(UserEngineFile, AFileWrittenByHandReadsWithEveryField) {
  const QString path = testsupport::TestRoot() + "/engines.json";
  testsupport::WriteFile(path, "{\"engines\": [" + kGoodEntry +
                                   R"(, {"name": "Intranet", "address": "http://intra.example:8080/s/{words-}/{page}", "resultsPerPage": 25}]})");
  const UserEngineFile read = ReadUserEngines(path);
  EXPECT_TRUE(read.problems.isEmpty()) << read.problems.join("\n").toStdString();
  ASSERT_EQ(read.engines.size(), 2u);
  EXPECT_EQ(read.engines[0], (UserEngine{"Scout Search", "https://search.example/find?q={words}&from={start}", 10,
                                         "optional"}));
  EXPECT_EQ(read.engines[1], (UserEngine{"Intranet", "http://intra.example:8080/s/{words-}/{page}", 25, ""}));
}

TEST(UserEngineFile, NoFileIsNoEnginesAndNoProblem) {
  const UserEngineFile read = ReadUserEngines(testsupport::TestRoot() + "/absent.json");
  EXPECT_TRUE(read.engines.empty());
  EXPECT_TRUE(read.problems.isEmpty());
}

struct BadFileCase {
  const char* name;
  QByteArray contents;
  // What the one message says after the file's name; empty: no message.
  QString message;
  int engines;  // entries that still run
};

class BadUserEngineFile : public ::testing::TestWithParam<BadFileCase> {};

// Each bad file gives exactly one message, the file's path followed by the case's text. A bad
// entry is dropped alone, and reading writes nothing: contents, modification time and the folder's
// engines* files stay unchanged.
TEST_P(BadUserEngineFile, GivesOneMessageNamingFileEntryAndFaultAndLeavesTheFileAsItWas) {
  const BadFileCase& c = GetParam();
  const QString path = testsupport::TestRoot() + "/engines.json";
  testsupport::WriteFile(path, c.contents);
  // Taken before reading, so even a rewrite with the same contents would show.
  const QDateTime modified = QFileInfo(path).lastModified();

  const UserEngineFile read = ReadUserEngines(path);
  ASSERT_EQ(read.problems.size(), 1) << read.problems.join("\n").toStdString();
  EXPECT_EQ(read.problems[0], path + c.message);
  EXPECT_EQ(static_cast<int>(read.engines.size()), c.engines);
  for (const UserEngine& engine : read.engines) EXPECT_NE(engine.name, "Bad");

  EXPECT_EQ(testsupport::FileContents(path), c.contents);
  EXPECT_EQ(QFileInfo(path).lastModified(), modified);
  EXPECT_EQ(QDir(testsupport::TestRoot()).entryList({"engines*"}, QDir::Files), QStringList{"engines.json"});
}

// A bad entry between two good ones: the good ones still run.
QByteArray Between(const QByteArray& bad) {
  // The faulty entry always lands as entry 2, between kGoodEntry and "Other", so the messages say
  // "entry 2" and two engines remain; whole-file faults leave none.
  return "{\"engines\": [" + kGoodEntry + ", " + bad +
         R"(, {"name": "Other", "address": "http://o.example/?q={words%20}", "resultsPerPage": 5}]})";
}

// Names clash regardless of case, both with built-in engines and with earlier entries, and the
// message quotes the earlier spelling. resultsPerPage must be a whole number from 1 to 100. An
// address needs http or https, at least one words placeholder, only known placeholders, closed
// braces and a host without placeholders. A name may not hold a comma.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadUserEngineFile,
    ::testing::Values(
        BadFileCase{"not_json", "{\"engines\": [", ": not JSON: unterminated array at character 14", 0},
        BadFileCase{"not_a_list", R"({"engine": []})", ": no list \"engines\": [...] in an object {...}", 0},
        BadFileCase{"entry_not_an_object", Between("\"Bad\""), ", entry 2: is not an object {...}", 2},
        BadFileCase{"missing_address", Between(R"({"name": "Bad", "resultsPerPage": 10})"),
                    ", entry 2 \"Bad\": \"address\" is missing", 2},
        BadFileCase{"missing_name", Between(R"({"address": "http://b.example/?q={words}", "resultsPerPage": 10})"),
                    ", entry 2: \"name\" is missing", 2},
        BadFileCase{"missing_results_per_page", Between(R"({"name": "Bad", "address": "http://b.example/?q={words}"})"),
                    ", entry 2 \"Bad\": \"resultsPerPage\" is missing", 2},
        BadFileCase{"results_per_page_too_many",
                    Between(R"({"name": "Bad", "address": "http://b.example/?q={words}", "resultsPerPage": 101})"),
                    ", entry 2 \"Bad\": \"resultsPerPage\" must be a whole number from 1 to 100", 2},
        BadFileCase{"results_per_page_fraction",
                    Between(R"({"name": "Bad", "address": "http://b.example/?q={words}", "resultsPerPage": 2.5})"),
                    ", entry 2 \"Bad\": \"resultsPerPage\" must be a whole number from 1 to 100", 2},
        BadFileCase{"built_in_name_other_case",
                    Between(R"({"name": "gOOGLE", "address": "http://b.example/?q={words}", "resultsPerPage": 10})"),
                    ", entry 2 \"gOOGLE\": the name is a built-in engine's", 2},
        BadFileCase{"name_twice",
                    Between(R"({"name": "scout search", "address": "http://b.example/?q={words}", "resultsPerPage": 10})"),
                    ", entry 2 \"scout search\": the name \"Scout Search\" is taken by an earlier entry", 2},
        BadFileCase{"no_words",
                    Between(R"({"name": "Bad", "address": "http://b.example/?p={page}", "resultsPerPage": 10})"),
                    ", entry 2 \"Bad\": the address has no {words}, {words%20} or {words-}", 2},
        BadFileCase{"unknown_placeholder",
                    Between(R"({"name": "Bad", "address": "http://b.example/?q={words}&n={count}", "resultsPerPage": 10})"),
                    ", entry 2 \"Bad\": the address has an unknown placeholder {count}", 2},
        BadFileCase{"unclosed_placeholder",
                    Between(R"({"name": "Bad", "address": "http://b.example/?q={words", "resultsPerPage": 10})"),
                    ", entry 2 \"Bad\": the address has a \"{\" without its \"}\"", 2},
        BadFileCase{"ftp_scheme",
                    Between(R"({"name": "Bad", "address": "ftp://b.example/?q={words}", "resultsPerPage": 10})"),
                    ", entry 2 \"Bad\": the address must begin with http:// or https://", 2},
        BadFileCase{"placeholder_in_host",
                    Between(R"({"name": "Bad", "address": "http://{words}.example/", "resultsPerPage": 10})"),
                    ", entry 2 \"Bad\": the address has a placeholder in its host", 2},
        BadFileCase{"comma_in_name",
                    Between(R"({"name": "Bad, worse", "address": "http://b.example/?q={words}", "resultsPerPage": 10})"),
                    ", entry 2 \"Bad, worse\": the name holds a comma", 2}),
    [](const auto& info) { return std::string(info.param.name); });

// Valid entries saved then read back compare equal, the file spaces each field as "key": value,
// and no other file is left in the folder.
TEST(UserEngineFile, SavingWritesAFileThatReadsBackTheSame) {
  const QString path = testsupport::TestRoot() + "/config/rankscout/engines.json";
  const std::vector<UserEngine> engines = {{"Scout Search", "https://search.example/find?q={words}", 10, "a note"},
                                           {"Intranet", "http://intra.example/s/{words-}", 50, ""}};
  QString error;
  ASSERT_TRUE(SaveUserEngines(path, engines, false, &error)) << error.toStdString();
  const UserEngineFile read = ReadUserEngines(path);
  EXPECT_TRUE(read.problems.isEmpty());
  EXPECT_EQ(read.engines, engines);
  EXPECT_TRUE(testsupport::FileContents(path).contains("\"resultsPerPage\": 50"));
  EXPECT_EQ(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files), QStringList{"engines.json"});
}

// With true as the third argument the existing file is kept before it is replaced, and keptAs
// returns the kept file's name, which starts with the path and today's date.
TEST(UserEngineFile, SavingAfterAProblemKeepsTheEarlierFileUnderADatedName) {
  const QString path = testsupport::TestRoot() + "/engines.json";
  const QByteArray unreadable = "{\"engines\": [" + kGoodEntry + ", {\"name\": \"Bad\"}";
  testsupport::WriteFile(path, unreadable);
  const UserEngineFile read = ReadUserEngines(path);
  ASSERT_FALSE(read.problems.isEmpty());

  QString error, keptAs;
  const std::vector<UserEngine> engines = {{"New", "http://new.example/?q={words}", 10, ""}};
  ASSERT_TRUE(SaveUserEngines(path, engines, true, &error, &keptAs)) << error.toStdString();
  EXPECT_TRUE(keptAs.startsWith(path + "." + QDate::currentDate().toString("yyyyMMdd"))) << keptAs.toStdString();
  EXPECT_EQ(testsupport::FileContents(keptAs), unreadable);
  EXPECT_EQ(ReadUserEngines(path).engines, engines);

  // A second save after another problem keeps the second file too, beside the first.
  testsupport::WriteFile(path, "not json either");
  QString keptAgain;
  ASSERT_TRUE(SaveUserEngines(path, engines, true, &error, &keptAgain));
  // A second copy kept on the same day gets a different name, so the first is not overwritten.
  EXPECT_NE(keptAgain, keptAs);
  EXPECT_EQ(testsupport::FileContents(keptAgain), "not json either");
  EXPECT_EQ(testsupport::FileContents(keptAs), unreadable);
}

struct AddressCase {
  const char* name;
  QString address;
  int resultsPerPage;
  QString words;
  std::array<QString, 3> pages;  // the addresses of pages 1 to 3
};

class UserEngineAddress : public ::testing::TestWithParam<AddressCase> {};

// Each address must be valid, and the definition's counters for pages 1 to 3 must give the listed
// addresses.
TEST_P(UserEngineAddress, PlaceholdersGiveTheWordsAndPageValuesTheyPromise) {
  const AddressCase& c = GetParam();
  ASSERT_EQ(AddressProblem(c.address), "");
  const auto definition = DefinitionOf({"Engine", c.address, c.resultsPerPage, ""});
  ASSERT_TRUE(definition);
  for (long long page = 1; page <= 3; ++page)
    EXPECT_EQ(PageAddress(*definition, EncodeWords(c.words), PageCounterOf(*definition, page)),
              c.pages[std::size_t(page - 1)])
        << "page " << page;
}

// Without a page placeholder every page has the same address.
const QString kEncodedAddress =
    "http://s.example/?q=a%26b+c%2Bd%23e%25f%2Fg%3Fh%3Di+caf%C3%A9+%F0%9F%98%80"
    "&r=a%26b%20c%2Bd%23e%25f%2Fg%3Fh%3Di%20caf%C3%A9%20%F0%9F%98%80"
    "&d=a%26b-c%2Bd%23e%25f%2Fg%3Fh%3Di-caf%C3%A9-%F0%9F%98%80";

// {start} is the zero-based offset (page - 1) × results per page, {first} that offset plus 1, and
// {page} the page number: at 25 per page, first gives 1, 26, 51. The scheme is lowered and the
// port kept. In every form reserved characters and non-ASCII text are percent-encoded, and only
// the blank differs: +, %20 or -.
INSTANTIATE_TEST_SUITE_P(
    Cases, UserEngineAddress,
    ::testing::Values(
        AddressCase{"form_words_and_offset", "https://search.example/find?q={words}&from={start}", 10, "red shoes",
                    {"https://search.example/find?q=red+shoes&from=0", "https://search.example/find?q=red+shoes&from=10",
                     "https://search.example/find?q=red+shoes&from=20"}},
        AddressCase{"pct20_and_first", "http://s.example/?w={words%20}&first={first}", 25, "red shoes",
                    {"http://s.example/?w=red%20shoes&first=1", "http://s.example/?w=red%20shoes&first=26",
                     "http://s.example/?w=red%20shoes&first=51"}},
        AddressCase{"dash_in_path_and_page", "HTTP://s.example:8080/s/{words-}_{page}.html", 7, "red shoes",
                    {"http://s.example:8080/s/red-shoes_1.html", "http://s.example:8080/s/red-shoes_2.html",
                     "http://s.example:8080/s/red-shoes_3.html"}},
        AddressCase{"reserved_characters_encoded", "http://s.example/?q={words}&r={words%20}&d={words-}", 1,
                    QString::fromUtf8("a&b c+d#e%f/g?h=i caf\xc3\xa9 \xf0\x9f\x98\x80"),
                    {kEncodedAddress, kEncodedAddress, kEncodedAddress}}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs `engine` for `words` through the fake web, as a run of the desktop program does.
class UserEngineRun : public ::testing::Test {
 protected:
  // Runs one engine for one site, one engine at a time, with the short page limit and fresh page
  // access. It keeps that engine's page outcomes and returns the addresses the fake web received,
  // resends left out.
  std::vector<QString> Run(const UserEngine& engine, const QString& words, double pages) {
    const auto definition = DefinitionOf(engine);
    RunRequest request{"www.site.example", pages, {{engine.name, definition.get(), words}}};
    RankingRun run(request, {.enginesAtOnce = 1, .pageLimit = testsupport::ShortTimings().pageLimit, .access = platform::PageAccess::Fresh});
    run.Run();
    // Index 0 is the only engine requested.
    outcomes = run.results()[0].outcomes;
    return web.RequestedUrlsWithoutResends();
  }

  testsupport::FakeWeb web;
  testsupport::ProxyThrough proxy{web};
  std::vector<PageOutcome> outcomes;
};

// Pages 2 asks for pages 1 to 3, counters 1, 11, 21 at ten per page, giving start 0, 10, 20 and
// first 1, 11, 21; the third page's outcome reports it read.
TEST_F(UserEngineRun, ThePagesValueAsksPagesOneToNPlusOneAsForTheBuiltIns) {
  web.Serve("scout.test/*", FakeResponse::Page("<p>results</p>"));
  const std::vector<QString> asked =
      Run({"Scout", "http://scout.test/find?q={words}&from={start}&n={first}&p={page}", 10, ""}, "red shoes", 2);
  EXPECT_EQ(asked, (std::vector<QString>{"http://scout.test/find?q=red+shoes&from=0&n=1&p=1",
                                         "http://scout.test/find?q=red+shoes&from=10&n=11&p=2",
                                         "http://scout.test/find?q=red+shoes&from=20&n=21&p=3"}));
  ASSERT_EQ(outcomes.size(), 3u);
  EXPECT_TRUE(outcomes[2].Read());
}

// Each text, including escapes and plus signs typed by hand, must come back exactly after the
// decoding a form applies; pages 0 asks for a single page.
TEST_F(UserEngineRun, TypedWordsReachTheEngineDecodedBackExactly) {
  web.Serve("scout.test/*", FakeResponse::Page("<p>results</p>"));
  const QString words[] = {
      "a&b=c", "c++ and c#", "100% sure", "either/or?", " leading and  double blanks ",
      QString::fromUtf8("Stra\xc3\x9f" "e caf\xc3\xa9 \xd0\xbc\xd0\xb8\xd1\x80 \xe6\x9d\xb1\xe4\xba\xac"),
      QString::fromUtf8("pizza \xf0\x9f\x8d\x95 \xf0\x9f\x91\x8d\xf0\x9f\x8f\xbd"),
      "already%20encoded+plus",
  };
  for (const QString& typed : words) {
    // Cleared for each text, so asked holds only this run's requests.
    web.ClearRequests();
    const std::vector<QString> asked =
        Run({"Scout", "http://scout.test/find?q={words}&r={words%20}", 10, ""}, typed, 0);
    ASSERT_EQ(asked.size(), 1u) << typed.toStdString();
    // The engine reads a form's query as a form: "+" is a blank, escapes are UTF-8.
    const QUrlQuery query{QUrl(asked[0]).query(QUrl::FullyEncoded)};
    for (const char* key : {"q", "r"}) {
      QByteArray value = query.queryItemValue(key, QUrl::FullyEncoded).toLatin1();
      // "+" becomes a blank before percent-decoding, so a typed plus, sent as %2B, decodes back to
      // "+" rather than to a blank.
      value.replace('+', ' ');
      EXPECT_EQ(QString::fromUtf8(QByteArray::fromPercentEncoding(value)), typed) << key << " " << asked[0].toStdString();
    }
  }
}

}  // namespace
