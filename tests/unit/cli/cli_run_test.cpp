/*
 * Runs rankscout-cli against a fake web server and checks it against the desktop ranking run and
 * against fixed expectations: rows and request order, escaping of the words, at most one open
 * request per host, exit codes 2, 130 and 3, the terms prompt, JSON and table output, and
 * appending. ServeTheEngines scripts the same answers for both programs. RowsOf turns CSV standard
 * output into rows without the header or the date. CliRunTest records both agreements before each
 * test so runs pass the acceptance check, and sends traffic through web by way of proxy.
 */
#include "dialogs/agreement_memory.h"
#include "platform/process/locations.h"
#include "search/engine_boxes.h"
#include "search/engine_catalogue.h"
#include "search/ranking_run.h"
#include "search/results_grid.h"
#include "search/search_words.h"
#include "tests/support/catalogue_addresses.h"
#include "tests/support/cli_process.h"
#include "tests/support/csv_records.h"
#include "tests/support/fake_results_display.h"
#include "tests/support/fake_web.h"
#include "tests/support/qt_printers.h"
#include "tests/support/test_environment.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include <gtest/gtest.h>

#include <csignal>
#include <map>

#include <pty.h>
#include <unistd.h>

namespace {

using testsupport::CliRun;
using testsupport::CsvRecords;
using testsupport::FakeResponse;
using testsupport::RunCli;

const QByteArray kMiss = "<ol><li>www.shoes.example/red</li></ol>";
const QByteArray kHit = "<ol><li>www.shoes.example/red</li><li>WWW.EXAMPLE.COM/red</li></ol>";

// The engines' answers, the same for both programs: most hosts list other
// sites; Google's host (Go's too) lists the site on every page, Teoma on its
// second only; AOL closes every connection, Lycos answers 503 with the site
// on its error page, Yeandi redirects to a page with the site.
void ServeTheEngines(testsupport::FakeWeb& web) {
  testsupport::ServeEveryEngine(web, FakeResponse::Page(kMiss));
  web.Serve("www.google.com/*", FakeResponse::Page(kHit));
  // The second page address is built with the catalogue's own PageAddress, 11 being the offset for
  // the second page, and is served without its scheme like the other patterns.
  const RankscoutMod::EngineDefinition* teoma = testsupport::CatalogueDefinition("Teoma");
  const QString teomaPage2 =
      testsupport::WireForm(RankscoutMod::PageAddress(*teoma, RankscoutMod::EncodeWords("red shoes"), 11));
  web.Serve(teomaPage2.mid(QStringLiteral("http://").size()), FakeResponse::Page(kHit));
  web.Serve("search.aol.com/*", FakeResponse::Closed());
  web.Serve("search.lycos.com/*", FakeResponse::Status(503, "Service Unavailable", kHit));
  // The redirect makes this engine's one page cost two requests, which the desktop count below
  // includes.
  web.Serve("www.yeandi.com/searchresults.asp", FakeResponse::Redirect("http://www.yeandi.com/final"));
  web.Serve("www.yeandi.com/final", FakeResponse::Page(kHit));
}

// The rows without their date.
std::vector<QStringList> RowsOf(const CliRun& run) {
  // Output that does not parse as CSV gives no rows, so the comparisons fail rather than this
  // helper; record 0 is the header and is skipped, and fields after the fifth (the date) are
  // dropped.
  const std::vector<QStringList> records = CsvRecords(run.out).value_or(std::vector<QStringList>{});
  std::vector<QStringList> rows;
  for (std::size_t i = 1; i < records.size(); ++i) rows.push_back(records[i].mid(0, 5));
  return rows;
}

class CliRunTest : public ::testing::Test {
 protected:
  CliRunTest() {
    dialogs::RememberAcceptance(dialogs::Agreement::Terms);
    dialogs::RememberAcceptance(dialogs::Agreement::License);
  }

  testsupport::FakeWeb web;
  testsupport::ProxyThrough proxy{web};
};

TEST_F(CliRunTest, GivesTheDesktopRunsRowsAndWithOneJobItsRequestsInItsOrder) {
  using namespace RankscoutMod;
  ServeTheEngines(web);

  // The desktop run: every box ticked but the second "Info", whose
  // definition the first box runs already.
  std::vector<QStringList> desktopRows;
  {
    testsupport::EnterProgramFolder();
    SearchInputs inputs{"red shoes", "example.com", 1, {}};
    // Every box gets its default caption and is ticked; the next line unticks box 43.
    for (int box = 0; box < kEngineBoxCount; ++box) inputs.boxes.captions[std::size_t(box)] = EngineBoxCaption(box);
    inputs.boxes.ticked.fill(true);
    inputs.boxes.ticked[43] = false;
    RankingRun run(RequestOf(inputs, EngineCatalogue()), DesktopRunOptions({}));
    testsupport::FakeResultsDisplay display;
    // The writer fills the fake display as the run goes; box results are read at row box + 1.
    ResultsGridWriter writer(run, display, inputs.boxes.captions);
    run.Run(&writer);
    // Rows are kept only for ticked boxes whose caption names a catalogue definition, in box
    // order, which the CLI's CSV must match.
    for (int box = 0; box < kEngineBoxCount; ++box) {
      if (!inputs.boxes.ticked[std::size_t(box)] ||
          !testsupport::CatalogueDefinition(inputs.boxes.captions[std::size_t(box)]))
        continue;
      QStringList row;
      for (int col = 0; col < kResultsColumns; ++col) row << display.Cell(box + 1, col);
      desktopRows.push_back(row);
    }
  }
  const std::vector<QString> desktopRequests = web.RequestedUrlsWithoutResends();
  ASSERT_EQ(desktopRows.size(), 85u);
  // 170 = 84 engines reading two pages each, plus the single page that redirects and its target.
  ASSERT_EQ(desktopRequests.size(), 84u * 2 + 2);  // Yeandi's one page, and where it redirects
  // The script does what it says: hits, a 503 and a closed connection.
  const auto rowOf = [&](const QString& engine) {
    return *std::find_if(desktopRows.begin(), desktopRows.end(), [&](const QStringList& r) { return r[0] == engine; });
  };
  // A hit on both pages gives "1,2"; a failed engine keeps its page count and gets the reason
  // after a dash in Checked.
  EXPECT_EQ(rowOf("Google"), (QStringList{"Google", "1,2", "red shoes", "example.com", "2 of 2 pages"}));
  EXPECT_EQ(rowOf("Teoma")[1], "2");
  EXPECT_EQ(rowOf("Yeandi")[1], "1");
  EXPECT_EQ(rowOf("Lycos")[4], QString::fromUtf8("0 of 2 pages — HTTP 503"));
  EXPECT_EQ(rowOf("AOL")[4], QString::fromUtf8("0 of 2 pages — connection lost"));

  // Both job counts must give the desktop rows in the same order; only with one job must the
  // requests also come in the same order.
  for (const char* jobs : {"1", "8"}) {
    SCOPED_TRACE(std::string("--jobs ") + jobs);
    web.ClearRequests();
    const CliRun run = RunCli({"--site", "example.com", "--words", "red shoes", "--all", "--pages", "1",
                               "--jobs", jobs, "--format", "csv"});
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_EQ(RowsOf(run), desktopRows);
    std::vector<QString> requests = web.RequestedUrlsWithoutResends();
    if (QByteArray(jobs) == "1") {
      EXPECT_EQ(requests, desktopRequests);
    } else {
      // The same pages in another order; Qt's repeats no longer side by side.
      const auto pages = [](std::vector<QString> urls) {
        std::sort(urls.begin(), urls.end());
        // Sorting and dropping duplicates compares only which pages were asked, so repeated URLs
        // count once.
        urls.erase(std::unique(urls.begin(), urls.end()), urls.end());
        return urls;
      };
      EXPECT_EQ(pages(requests), pages(desktopRequests));
    }
  }
}

TEST_F(CliRunTest, AHashInTheWordsReachesEveryEngineEscapedWithThePageOffsetsAfterIt) {
  using namespace RankscoutMod;
  testsupport::ServeEveryEngine(web, FakeResponse::Page(kMiss));
  const QString words = "c# tips";
  // Every page of every engine, pages 1 and 2, as the server should see them.
  std::vector<QString> expected;
  // For each engine, one address per page pass, starting at 1 plus pass times the engine's step,
  // e.g. 1 and 11 for a step of 10.
  for (const EngineDefinition& engine : EngineCatalogue())
    for (long long page = 0; page < PagePasses(engine, 1); ++page)
      expected.push_back(testsupport::WireForm(PageAddress(engine, EncodeWords(words), 1.0 + double(page * engine.step))));
  // Duplicates collapse so that both programs are compared on distinct addresses.
  std::sort(expected.begin(), expected.end());
  expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
  const auto received = [&] {
    std::vector<QString> urls = web.RequestedUrlsWithoutResends();
    std::sort(urls.begin(), urls.end());
    urls.erase(std::unique(urls.begin(), urls.end()), urls.end());
    return urls;
  };
  // '#' must go out as %23 and the space as '+', with start= after the words; a raw '#' would
  // begin a URL fragment and cut off the offsets.
  const std::vector<QString> google{
      "http://www.google.com/search?q=c%23+tips&hl=en&lr=&ie=UTF-8&oe=UTF-8&start=0&sa=N",
      "http://www.google.com/search?q=c%23+tips&hl=en&lr=&ie=UTF-8&oe=UTF-8&start=10&sa=N"};
  const auto googleOf = [](const std::vector<QString>& urls) {
    std::vector<QString> only;
    std::copy_if(urls.begin(), urls.end(), std::back_inserter(only),
                 [](const QString& url) { return url.startsWith("http://www.google.com/search?"); });
    return only;
  };

  {
    SCOPED_TRACE("desktop");
    testsupport::EnterProgramFolder();
    SearchInputs inputs{words, "example.com", 1, {}};
    for (int box = 0; box < kEngineBoxCount; ++box) inputs.boxes.captions[std::size_t(box)] = EngineBoxCaption(box);
    inputs.boxes.ticked.fill(true);
    RankingRun run(RequestOf(inputs, EngineCatalogue()), DesktopRunOptions({}));
    run.Run();
    EXPECT_EQ(received(), expected);
    EXPECT_EQ(googleOf(web.RequestedUrlsWithoutResends()), google);
  }
  web.ClearRequests();
  {
    SCOPED_TRACE("rankscout-cli");
    const CliRun run =
        RunCli({"--site", "example.com", "--words", words, "--all", "--pages", "1", "--jobs", "16", "--format", "csv"});
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_EQ(received(), expected);
    EXPECT_EQ(googleOf(web.RequestedUrlsWithoutResends()), google);
  }
  // No expected address holds a raw '#', so the escaping is in the expected list itself and not
  // only in the server's view.
  for (const QString& url : expected) EXPECT_FALSE(url.contains('#')) << url.toStdString();
}

TEST_F(CliRunTest, NoHostEverHasTwoOfOurRequestsAtOnce) {
  // Every page answers after 100 ms: a request that came while another of
  // the same host was not yet answered came sooner than that after it.
  testsupport::ServeEveryEngine(web, FakeResponse::Slow(kMiss, 1, 100));
  QElapsedTimer clock;
  clock.start();
  std::map<QString, std::vector<qint64>> arrivals;  // host -> ms
  std::vector<qint64> all;
  // Every arrival is timed, once under its host and once in the overall list.
  web.OnRequest([&](const testsupport::FakeRequest& request) {
    arrivals[QUrl(request.url).host()].push_back(clock.elapsed());
    all.push_back(clock.elapsed());
  });
  const CliRun run = RunCli({"--site", "example.com", "--words", "red shoes", "--words", "blue shoes", "--all",
                             "--pages", "1", "--jobs", "16", "--format", "csv"});
  EXPECT_EQ(run.exitCode, 0) << run.err.constData();
  // Two --words values make 85 rows each.
  EXPECT_EQ(RowsOf(run).size(), 85u * 2);
  // Per host, each arrival must come at least 100 ms after the one before, which is the time the
  // earlier request was still open.
  for (const auto& [host, times] : arrivals)
    for (std::size_t i = 1; i < times.size(); ++i)
      EXPECT_GE(times[i] - times[i - 1], 100) << host.toStdString() << " request " << i;
  // And the engines did run at once: many requests came within one answer's time.
  std::size_t mostAtOnce = 0;
  // For each arrival, counts arrivals in the next 100 ms; the busiest window must exceed 8 to show
  // engines ran together, and stay within 16, the --jobs value.
  for (std::size_t i = 0; i < all.size(); ++i)
    mostAtOnce = std::max<std::size_t>(
        mostAtOnce, std::count_if(all.begin(), all.end(), [&](qint64 t) { return t >= all[i] && t < all[i] + 100; }));
  EXPECT_GT(mostAtOnce, 8u);
  EXPECT_LE(mostAtOnce, 16u);
}

TEST_F(CliRunTest, WhenNoPageCanBeReadTheRunEndsWithTwo) {
  testsupport::ServeEveryEngine(web, FakeResponse::Closed());
  const CliRun dead = RunCli({"--site", "example.com", "--words", "red shoes", "--engines", "Google,Alta Vista",
                              "--pages", "1", "--format", "csv"});
  EXPECT_EQ(dead.exitCode, 2) << dead.err.constData();
  // Rows do not follow the order of --engines: the second engine named comes first.
  EXPECT_EQ(RowsOf(dead), (std::vector<QStringList>{
                              {"Alta Vista", "", "red shoes", "example.com", QString::fromUtf8("0 of 2 pages — connection lost")},
                              {"Google", "", "red shoes", "example.com", QString::fromUtf8("0 of 2 pages — connection lost")}}));

  // One page read is enough for a completed run.
  web.Serve("www.google.com/*", FakeResponse::Page(kMiss));
  const CliRun one = RunCli({"--site", "example.com", "--words", "red shoes", "--engines", "Google,Alta Vista",
                             "--pages", "0", "--format", "csv"});
  EXPECT_EQ(one.exitCode, 0) << one.err.constData();
}

TEST_F(CliRunTest, CtrlCWritesTheRowsSoFarMarksTheEngineInProgressAndEndsWith130) {
  web.Serve("www.altavista.com/*", FakeResponse::Page(kHit));
  // This host never answers; its first request sends SIGINT to the program, so the interrupt lands
  // while this engine is in progress.
  web.Serve("web.ask.com/*", FakeResponse::Silent());
  web.Serve("www.google.com/*", FakeResponse::Page(kHit));
  qint64 pid = 0;
  web.OnRequest([&](const testsupport::FakeRequest& request) {
    if (QUrl(request.url).host() == "web.ask.com") ::kill(pid_t(pid), SIGINT);
  });
  // With --jobs 1 the engines run one at a time, and the expected rows show the order: the first
  // finished, the second stopped, Google never begun.
  const CliRun run = RunCli({"--site", "example.com", "--words", "red shoes", "--engines", "Google,Ask,Alta Vista",
                             "--pages", "1", "--jobs", "1", "--format", "csv"},
                            [&](QProcess& process) { pid = process.processId(); });
  EXPECT_FALSE(run.crashed);
  EXPECT_EQ(run.exitCode, 130) << run.err.constData();
  // Alta Vista finished, Ask was stopped at once rather than waited for, Google never began.
  EXPECT_EQ(RowsOf(run), (std::vector<QStringList>{
                             {"Alta Vista", "1,2", "red shoes", "example.com", "2 of 2 pages"},
                             {"Ask", "", "red shoes", "example.com", QString::fromUtf8("0 of 2 pages — stopped")}}));
}

TEST_F(CliRunTest, WithoutTheAgreementsNothingRunsAndTheMessageNamesBothWaysToAccept) {
  // The configuration file is rewritten empty, so the run finds no recorded acceptance and must
  // stop with 3 before any request.
  testsupport::WriteFile(testsupport::TestRoot() + "/config/rankscout/rankscout.conf", "");
  const CliRun run = RunCli({"--site", "example.com", "--words", "red shoes", "--all"});
  EXPECT_EQ(run.exitCode, 3);
  EXPECT_TRUE(run.out.isEmpty());
  EXPECT_TRUE(run.err.contains("rankscout-cli --accept-terms")) << run.err.constData();
  EXPECT_TRUE(run.err.contains("desktop program")) << run.err.constData();
  EXPECT_TRUE(web.requests().empty());
}

TEST(CliTerms, AcceptTermsShowsBothTextsAndRecordsOnlyAYesTypedOnATerminal) {
  const auto answered = [](const QByteArray& answer) {
    // openpty gives a pseudo-terminal pair; its child end becomes the program's standard input, so
    // the program sees a terminal, and the answer is written on the other end once the program has
    // started. If openpty fails, a default CliRun is returned.
    int terminal = -1, child = -1;
    if (::openpty(&terminal, &child, nullptr, nullptr, nullptr) != 0) return CliRun{};
    const CliRun run = RunCli(
        {"--accept-terms"}, [&](QProcess&) { (void)::write(terminal, answer.constData(), size_t(answer.size())); },
        [&](QProcess& process) {
          process.setChildProcessModifier([child] { ::dup2(child, STDIN_FILENO); });
        });
    ::close(terminal);
    ::close(child);
    return run;
  };
  const auto remembered = [] {
    return dialogs::AcceptanceRemembered(dialogs::Agreement::Terms) ||
           dialogs::AcceptanceRemembered(dialogs::Agreement::License);
  };

  // A "no" answer ends with 3 after both texts and the prompt were shown, and nothing is
  // remembered.
  const CliRun refused = answered("no\n");
  EXPECT_EQ(refused.exitCode, 3);
  EXPECT_TRUE(refused.out.contains("Terms and Conditions:"));
  EXPECT_TRUE(refused.out.contains("RANKSCOUT END-USER LICENSE AGREEMENT"));
  EXPECT_TRUE(refused.out.contains("Type \"yes\" to accept"));
  EXPECT_FALSE(remembered());

  // Not a terminal: nobody was asked.
  const CliRun piped = RunCli({"--accept-terms"});
  // Exit 1 here, separate from the 3 of a refusal.
  EXPECT_EQ(piped.exitCode, 1);
  EXPECT_FALSE(remembered());

  // The acceptance comes last, because once it is recorded remembered() would be true for the
  // earlier checks.
  const CliRun accepted = answered("yes\n");
  EXPECT_EQ(accepted.exitCode, 0) << accepted.err.constData();
  EXPECT_TRUE(dialogs::AcceptanceRemembered(dialogs::Agreement::Terms));
  EXPECT_TRUE(dialogs::AcceptanceRemembered(dialogs::Agreement::License));
}

TEST_F(CliRunTest, FormatsJsonAndAnAlignedTable) {
  web.Serve("www.google.com/*", FakeResponse::Page(kHit));
  web.Serve("www.altavista.com/*", FakeResponse::Page(kMiss));
  const QStringList arguments{"--site", "example.com", "--words", "red shoes", "--engines", "Google,Alta Vista",
                              "--pages", "1"};

  const CliRun json = RunCli(arguments + QStringList{"--format", "json"});
  ASSERT_EQ(json.exitCode, 0) << json.err.constData();
  // Rows come in the same order as the CSV, Google second; Ranking Page is an array of numbers,
  // empty when the site was not found.
  const QJsonArray rows = QJsonDocument::fromJson(json.out).array();
  ASSERT_EQ(rows.size(), 2);
  const QJsonObject google = rows[1].toObject();
  EXPECT_EQ(google.value("Search Engine").toString(), "Google");
  EXPECT_EQ(google.value("Ranking Page").toArray(), (QJsonArray{1, 2}));
  EXPECT_EQ(google.value("Search Words").toString(), "red shoes");
  EXPECT_EQ(google.value("Web Site").toString(), "example.com");
  EXPECT_EQ(google.value("Checked").toString(), "2 of 2 pages");
  EXPECT_FALSE(google.value("Date").toString().isEmpty());
  EXPECT_EQ(rows[0].toObject().value("Ranking Page").toArray(), QJsonArray());

  // Not a terminal: CSV unless a table is asked for.
  EXPECT_TRUE(RunCli(arguments).out.startsWith("Search Engine,Ranking Page,"));
  const CliRun table = RunCli(arguments + QStringList{"--format", "table"});
  const QStringList lines = QString::fromUtf8(table.out).split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 3);
  // Each column starts where its heading does, on every line.
  std::vector<qsizetype> starts;
  for (const char* heading : {"Search Engine", "Ranking Page", "Search Words", "Web Site", "Checked", "Date"})
    starts.push_back(lines[0].indexOf(heading));
  const auto fields = [&](const QString& line) {
    QStringList out;
    for (std::size_t i = 0; i < starts.size(); ++i)
      out << line.mid(starts[i], i + 1 < starts.size() ? starts[i + 1] - starts[i] : -1).trimmed();
    return out;
  };
  EXPECT_EQ(fields(lines[1]).mid(0, 5), (QStringList{"Alta Vista", "", "red shoes", "example.com", "2 of 2 pages"}));
  EXPECT_EQ(fields(lines[2]).mid(0, 5), (QStringList{"Google", "1,2", "red shoes", "example.com", "2 of 2 pages"}));
  // The date column holds an ISO 8601 timestamp.
  EXPECT_TRUE(QDateTime::fromString(fields(lines[2])[5], Qt::ISODate).isValid()) << lines[2].toStdString();
}

TEST_F(CliRunTest, AppendAddsRowsAndWritesTheHeaderOnlyIntoANewFile) {
  web.Serve("www.google.com/*", FakeResponse::Page(kHit));
  const QString history = testsupport::TestRoot() + "/history.csv";
  const QStringList arguments{"--site", "example.com", "--words", "red shoes", "--words", "blue shoes",
                              "--engines", "Google", "--pages", "0", "--append", history};
  // Two runs, each adding one row per --words value; only the first creates the file and writes
  // the header.
  for (int day = 0; day < 2; ++day) {
    const CliRun run = RunCli(arguments);
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_TRUE(run.out.isEmpty());
  }
  const std::vector<QStringList> records =
      CsvRecords(testsupport::FileContents(history)).value_or(std::vector<QStringList>{});
  // One header and four rows: 1 + 2 runs × 2 words.
  ASSERT_EQ(records.size(), 5u);
  EXPECT_EQ(records[0], (QStringList{"Search Engine", "Ranking Page", "Search Words", "Web Site", "Checked", "Date"}));
  for (std::size_t i = 1; i < 5; ++i) {
    // Rows alternate by words, so odd records hold "red shoes" and even ones "blue shoes".
    EXPECT_EQ(records[i].mid(0, 5),
              (QStringList{"Google", "1", i % 2 ? "red shoes" : "blue shoes", "example.com", "1 of 1 page"}));
  }
}

}  // namespace
