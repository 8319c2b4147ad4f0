#include "dialogs/agreement_memory.h"
#include "platform/process/locations.h"
#include "search/engine_catalogue.h"
#include "tests/support/cli_process.h"
#include "tests/support/csv_records.h"
#include "tests/support/fake_web.h"
#include "tests/support/qt_printers.h"
#include "tests/support/test_environment.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

using testsupport::CliRun;
using testsupport::FakeResponse;
using testsupport::RunCli;

const QByteArray kUserFile = R"({"engines": [
  {"name": "Scout Search", "address": "http://scout.test/find?q={words}&from={start}", "resultsPerPage": 10},
  {"name": "Team Wiki", "address": "http://wiki.team.test/search/{words-}/{page}", "resultsPerPage": 20, "note": "intranet"}
]})";

class CliUserEngines : public ::testing::Test {
 protected:
  CliUserEngines() {
    dialogs::RememberAcceptance(dialogs::Agreement::Terms);
    dialogs::RememberAcceptance(dialogs::Agreement::License);
    QDir().mkpath(QFileInfo(platform::UserEnginesFile()).absolutePath());
  }

  // The CSV rows of `run` without their dates.
  static std::vector<QStringList> Rows(const CliRun& run) {
    std::vector<QStringList> rows;
    const auto records = testsupport::CsvRecords(run.out).value_or(std::vector<QStringList>{});
    for (std::size_t i = 1; i < records.size(); ++i) rows.push_back(records[i].mid(0, 5));
    return rows;
  }

  testsupport::FakeWeb web;
  testsupport::ProxyThrough proxy{web};
};

TEST_F(CliUserEngines, TheFilesEnginesAreListedMarkedAndAskedByNameAndByAll) {
  testsupport::WriteFile(platform::UserEnginesFile(), kUserFile);
  web.Serve("scout.test/*", FakeResponse::Page("<p>www.example.com</p>"));
  web.Serve("wiki.team.test/*", FakeResponse::Page("<p>nothing here</p>"));

  const CliRun list = RunCli({"--list-engines"});
  EXPECT_EQ(list.exitCode, 0);
  const QStringList lines = QString::fromUtf8(list.out).split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), qsizetype(RankscoutMod::EngineCatalogue().size()) + 2);
  EXPECT_EQ(lines[lines.size() - 3], "MSN Beta");
  EXPECT_EQ(lines[lines.size() - 2], "Scout Search\t(user's engine)");
  EXPECT_EQ(lines.last(), "Team Wiki\t(user's engine)");

  const CliRun byName = RunCli({"--site", "example.com", "--words", "red shoes", "--engines",
                                "Team Wiki,Google,Scout Search", "--pages", "2", "--format", "csv", "--jobs", "1"});
  // The fake web has no Google: its pages fail, so the run says some pages were not read.
  EXPECT_EQ(byName.exitCode, 4) << byName.err.constData();
  std::vector<QString> userRequests;
  for (const QString& url : web.RequestedUrls())
    if (!url.contains("google")) userRequests.push_back(url);
  EXPECT_EQ(userRequests, (std::vector<QString>{"http://scout.test/find?q=red+shoes&from=0",
                                                "http://scout.test/find?q=red+shoes&from=10",
                                                "http://scout.test/find?q=red+shoes&from=20",
                                                "http://wiki.team.test/search/red-shoes/1",
                                                "http://wiki.team.test/search/red-shoes/2",
                                                "http://wiki.team.test/search/red-shoes/3"}));
  const std::vector<QStringList> rows = Rows(byName);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0][0], "Google");
  EXPECT_EQ(rows[1], (QStringList{"Scout Search", "1,2,3", "red shoes", "example.com", "3 of 3 pages"}));
  EXPECT_EQ(rows[2], (QStringList{"Team Wiki", "", "red shoes", "example.com", "3 of 3 pages"}));

  web.ClearRequests();
  const CliRun all = RunCli({"--site", "example.com", "--words", "red", "--all", "--pages", "0", "--format", "csv"});
  EXPECT_EQ(all.exitCode, 4) << all.err.constData();
  const std::vector<QStringList> allRows = Rows(all);
  ASSERT_EQ(allRows.size(), RankscoutMod::EngineCatalogue().size() + 2);
  EXPECT_EQ(allRows[allRows.size() - 2][0], "Scout Search");
  EXPECT_EQ(allRows.back()[0], "Team Wiki");
}

TEST_F(CliUserEngines, AnEnginesFileReplacesTheUsersFile) {
  testsupport::WriteFile(platform::UserEnginesFile(), kUserFile);
  const QString team = testsupport::TestRoot() + "/team.json";
  testsupport::WriteFile(team, R"({"engines": [{"name": "Shared", "address": "http://shared.test/?q={words%20}", "resultsPerPage": 5}]})");
  web.Serve("shared.test/*", FakeResponse::Page("<p>www.example.com</p>"));

  const CliRun list = RunCli({"--list-engines", "--engines-file", team});
  EXPECT_EQ(list.exitCode, 0) << list.err.constData();
  EXPECT_TRUE(list.out.endsWith("MSN Beta\nShared\t(user's engine)\n")) << list.out.constData();

  const CliRun run = RunCli({"--site", "example.com", "--words", "a&b c", "--engines", "Shared", "--engines-file",
                             team, "--pages", "0", "--format", "csv"});
  EXPECT_EQ(run.exitCode, 0) << run.err.constData();
  EXPECT_EQ(web.RequestedUrls(), (std::vector<QString>{"http://shared.test/?q=a%26b%20c"}));

  const CliRun unknown = RunCli({"--site", "s", "--words", "w", "--engines", "Scout Search", "--engines-file", team});
  EXPECT_EQ(unknown.exitCode, 1);
  EXPECT_TRUE(unknown.err.contains("unknown engine \"Scout Search\"")) << unknown.err.constData();

  const CliRun missing = RunCli({"--list-engines", "--engines-file", testsupport::TestRoot() + "/none.json"});
  EXPECT_EQ(missing.exitCode, 1);
  EXPECT_TRUE(QString::fromUtf8(missing.err).contains("--engines-file \"" + testsupport::TestRoot() + "/none.json\" is no file"))
      << missing.err.constData();
}

TEST_F(CliUserEngines, ABadEntryIsReportedTheOthersRunAndTheFileStaysAsItWas) {
  const QByteArray file = R"({"engines": [
  {"name": "Google", "address": "http://clash.test/?q={words}", "resultsPerPage": 10},
  {"name": "Scout Search", "address": "http://scout.test/find?q={words}&from={start}", "resultsPerPage": 10}
]})";
  testsupport::WriteFile(platform::UserEnginesFile(), file);
  web.Serve("scout.test/*", FakeResponse::Page("<p>www.example.com</p>"));
  const CliRun run = RunCli({"--site", "example.com", "--words", "red", "--engines", "Scout Search,Google", "--pages",
                             "0", "--format", "csv"});
  EXPECT_EQ(run.exitCode, 4) << run.err.constData();  // the built-in Google is not served
  EXPECT_TRUE(QString::fromUtf8(run.err).contains(platform::UserEnginesFile() +
                                                 ", entry 1 \"Google\": the name is a built-in engine's\n"))
      << run.err.constData();
  const std::vector<QStringList> rows = Rows(run);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][0], "Google");
  EXPECT_EQ(rows[1][0], "Scout Search");
  for (const QString& url : web.RequestedUrls()) EXPECT_FALSE(url.contains("clash.test"));
  EXPECT_EQ(testsupport::FileContents(platform::UserEnginesFile()), file);
}

TEST_F(CliUserEngines, ABlockedPageAndARateLimitAreSaidAndARetryAfterIsWaitedOnce) {
  testsupport::WriteFile(platform::UserEnginesFile(), kUserFile);
  web.Serve("scout.test/*", FakeResponse::Page("<h1>Before you continue to Scout Search</h1><button>Accept all</button>"));
  web.Serve("wiki.team.test/*", FakeResponse::Status(429, "Too Many Requests", "").WithHeader("Retry-After", "0"));
  // The wiki answers its second request.
  int wikiRequests = 0;
  web.OnRequest([&](const testsupport::FakeRequest& request) {
    if (request.url.contains("wiki.team.test") && ++wikiRequests == 2)
      web.Serve("wiki.team.test/*", FakeResponse::Page("<p>www.example.com</p>"));
  });
  const CliRun run = RunCli({"--site", "example.com", "--words", "red", "--engines", "Scout Search,Team Wiki",
                             "--pages", "0", "--format", "csv"});
  const std::vector<QStringList> rows = Rows(run);
  ASSERT_EQ(rows.size(), 2u) << run.err.constData();
  EXPECT_EQ(rows[0][4], QString::fromUtf8("0 of 1 page — blocked: consent page"));
  EXPECT_EQ(rows[1][1], "1");
  EXPECT_EQ(rows[1][4], "1 of 1 page");
  EXPECT_EQ(wikiRequests, 2);
}

}  // namespace
