/*
 * Runs the command-line program against a fake web behind a proxy, and checks what its run history
 * keeps and shows. The parameterised tests run on the SQLite backend and, where one is available,
 * the PostgreSQL backend. Each first records both agreements as accepted and takes a fresh
 * database location, skipping when the backend cannot be had; KeptRuns then opens that store
 * in-process and reads back the runs for example.com. Further tests cover a killed run, two runs
 * writing at once and --no-history. The rest cover failures: an unreadable file, an unreachable
 * server, a file held locked and a full disk.
 */
#include "dialogs/agreement_memory.h"
#include "history/history_store.h"
#include "platform/process/locations.h"
#include "search/ranking_run.h"
#include "search/results_csv.h"
#include "search/search_words.h"
#include "tests/support/catalogue_addresses.h"
#include "tests/support/cli_process.h"
#include "tests/support/csv_records.h"
#include "tests/support/fake_web.h"
#include "tests/support/run_events.h"
#include "tests/support/test_environment.h"
#include "tests/unit/history/kept_history.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QUrl>

#include <gtest/gtest.h>

#include <csignal>
#include <map>

namespace {

using history::KeptRun;
using historytest::Backend;
using testsupport::CliRun;
using testsupport::FakeResponse;
using testsupport::RunCli;

// kHit lists the site in capitals, so a match must ignore letter case; kMiss lists only another
// host.
const QByteArray kMiss = "<ol><li>www.shoes.example/red</li></ol>";
const QByteArray kHit = "<ol><li>www.shoes.example/red</li><li>WWW.EXAMPLE.COM/red</li></ol>";

// The host and path of an engine's page `page` (from 1) for "red shoes".
QString PageOf(const QString& engine, int page) {
  const RankscoutMod::EngineDefinition* definition = testsupport::CatalogueDefinition(engine);
  const QString address = testsupport::WireForm(RankscoutMod::PageAddress(
      *definition, RankscoutMod::EncodeWords(QStringLiteral("red shoes")), 1 + (page - 1) * definition->step));
  return address.mid(QStringLiteral("http://").size());
}

// What each engine's two pages answer: 'H' a page with the site, 'M' one without, 'X' a closed connection.
void Serve(testsupport::FakeWeb& web, const std::map<QString, const char*>& pages) {
  // Every engine page answers with a closed connection first; the named engines' two pages are
  // then scripted one by one over it.
  testsupport::ServeEveryEngine(web, FakeResponse::Closed());
  for (const auto& [engine, answers] : pages)
    for (int page = 1; page <= 2; ++page) {
      // `answers` holds one letter per page. Any letter other than H or X serves the page without
      // the site.
      const char answer = answers[page - 1];
      web.Serve(PageOf(engine, page), answer == 'X'   ? FakeResponse::Closed()
                                      : answer == 'H' ? FakeResponse::Page(kHit)
                                                      : FakeResponse::Page(kMiss));
    }
}

const QStringList kEngines = {"Google", "Teoma", "AOL", "Alta Vista", "Ask"};

// One job, so the engines are fetched one after another, with CSV output and the given history
// location.
QStringList RunArguments(const QString& database) {
  return {"--site", "example.com", "--words", "red shoes", "--engines", kEngines.join(QLatin1Char(',')),
          "--pages", "1", "--jobs", "1", "--format", "csv", "--database", database};
}

class CliHistoryTest : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    dialogs::RememberAcceptance(dialogs::Agreement::Terms);
    dialogs::RememberAcceptance(dialogs::Agreement::License);
    QString skipWhy;
    // An empty location means the backend is not available here, and the test is skipped with the
    // reason given.
    database = historytest::FreshLocation(GetParam(), &skipWhy);
    if (database.isEmpty()) GTEST_SKIP() << skipWhy.toStdString();
  }

  // Opens a store of its own on the same location and reads back the runs for example.com. A
  // failed open is a non-fatal failure and yields no runs.
  std::vector<KeptRun> KeptRuns() {
    QString error;
    const auto store = history::HistoryStore::Open(database, &error);
    EXPECT_TRUE(store) << error.toStdString();
    if (!store) return {};
    history::RunFilter filter;
    filter.site = QStringLiteral("example.com");
    return store->Runs(filter);
  }

  testsupport::FakeWeb web;
  // Declared after `web`, so it is destroyed before the fake web it routes to.
  testsupport::ProxyThrough proxy{web};
  QString database;
};

TEST_P(CliHistoryTest, ASecondRunShowsWhatMovedWasLostAndCouldNotBeChecked) {
  Serve(web, {{"Google", "HH"}, {"Teoma", "MH"}, {"AOL", "HX"}, {"Alta Vista", "MM"}, {"Ask", "HH"}});
  // AOL's second page fails, so the run says some pages could not be read; the history still keeps it.
  const CliRun first = RunCli(RunArguments(database));
  // Exit code 4 because one engine got only its first page; the run is kept anyway.
  ASSERT_EQ(first.exitCode, 4) << first.err.constData();
  EXPECT_TRUE(first.err.contains("1 of 5 engines not fully checked")) << first.err.constData();

  // Google falls to page 2, Teoma climbs to 1, AOL cannot be reached, Alta Vista
  // lists the site for the first time and Ask no longer does.
  Serve(web, {{"Google", "MH"}, {"Teoma", "HH"}, {"AOL", "XX"}, {"Alta Vista", "MH"}, {"Ask", "MM"}});
  const CliRun second = RunCli(RunArguments(database));
  ASSERT_EQ(second.exitCode, 4) << second.err.constData();

  const std::vector<KeptRun> runs = KeptRuns();
  // Both runs are kept as finished, although each had an engine not fully checked.
  ASSERT_EQ(runs.size(), 2u);
  for (const KeptRun& run : runs) {
    EXPECT_EQ(run.header.program, history::kCliProgram);
    EXPECT_EQ(run.header.words, "red shoes");
    EXPECT_EQ(run.header.pagesToSearch, 1);
    EXPECT_EQ(run.state, history::RunState::Finished);
    EXPECT_EQ(run.engines.size(), 5u);
  }

  const CliRun shown = RunCli({"history", "--site", "example.com", "--words", "red shoes", "--format", "csv",
                               "--database", database});
  ASSERT_EQ(shown.exitCode, 0) << shown.err.constData();
  const std::vector<QStringList> records = testsupport::CsvRecords(shown.out).value_or(std::vector<QStringList>{});
  // A header and ten rows: five engines for each of the two runs.
  ASSERT_EQ(records.size(), 11u) << shown.out.constData();
  EXPECT_EQ(records[0], (QStringList{"Date", "Search Words", "Web Site", "Search Engine", "Ranking Page", "Checked",
                                     "Change", "Previous"}));
  // The first run's day as the Previous column writes it, in the C locale so month names do not
  // depend on the machine.
  const QString day = QLocale::c().toString(runs[0].header.started, QStringLiteral("d MMM yyyy"));
  // Engines in box order; the first run's rows have nothing to compare with.
  const std::vector<QStringList> expected = {
      {"Alta Vista", "", "2 of 2 pages", "", ""},
      {"AOL", "1", "1 of 2 pages \u2014 connection lost", "", ""},
      {"Ask", "1,2", "2 of 2 pages", "", ""},
      {"Google", "1,2", "2 of 2 pages", "", ""},
      {"Teoma", "2", "2 of 2 pages", "", ""},
      {"Alta Vista", "2", "2 of 2 pages", "new", "was not found on " + day},
      {"AOL", "", "0 of 2 pages \u2014 connection lost", "not checked", "was page 1 on " + day},
      {"Ask", "", "2 of 2 pages", "lost", "was page 1 on " + day},
      {"Google", "2", "2 of 2 pages", "down", "was page 1 on " + day},
      {"Teoma", "1,2", "2 of 2 pages", "up", "was page 2 on " + day},
  };
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const QStringList& row = records[i + 1];
    ASSERT_EQ(row.size(), 8);
    // Rows 0 to 4 belong to the first run and rows 5 to 9 to the second, so i / 5 picks the run
    // whose date the row carries; row 7, for example, belongs to the second run.
    EXPECT_EQ(row[0], RankscoutMod::CsvDate(runs[i / 5].header.started));
    EXPECT_EQ(row[1], "red shoes");
    EXPECT_EQ(row[2], "example.com");
    EXPECT_EQ(row.mid(3), expected[i]) << i;
  }

  // One engine, as JSON; and nothing since a day to come.
  const CliRun google = RunCli({"history", "--site", "example.com", "--engines", "google", "--format", "json",
                                "--database", database});
  ASSERT_EQ(google.exitCode, 0) << google.err.constData();
  // One entry per run for the one engine named. The second entry's Ranking Page is an array
  // holding 2.
  const QJsonArray array = QJsonDocument::fromJson(google.out).array();
  ASSERT_EQ(array.size(), 2);
  EXPECT_EQ(array[1].toObject()["Ranking Page"].toArray(), (QJsonArray{2}));
  EXPECT_EQ(array[1].toObject()["Change"].toString(), "down");
  // A --since of tomorrow matches no run, leaving the CSV header alone.
  const CliRun none = RunCli({"history", "--site", "example.com", "--since",
                              QDate::currentDate().addDays(1).toString(Qt::ISODate), "--database", database});
  EXPECT_EQ(none.exitCode, 0) << none.err.constData();
  EXPECT_EQ(testsupport::CsvRecords(none.out).value_or(std::vector<QStringList>{}).size(), 1u);
}

TEST_P(CliHistoryTest, AKilledRunKeepsEveryEngineThatFinished) {
  web.Serve("www.altavista.com/*", FakeResponse::Page(kHit));
  web.Serve("web.ask.com/*", FakeResponse::Silent());
  web.Serve("www.google.com/*", FakeResponse::Page(kHit));
  qint64 pid = 0;
  // With --jobs 1 the engines run in box order. The engine before the silent one finishes and is
  // kept, the silent one's first request kills the program, and the engine after it never starts.
  web.OnRequest([&](const testsupport::FakeRequest& request) {
    if (QUrl(request.url).host() == "web.ask.com") ::kill(pid_t(pid), SIGKILL);
  });
  const CliRun run = RunCli({"--site", "example.com", "--words", "red shoes", "--engines", "Google,Ask,Alta Vista",
                             "--pages", "1", "--jobs", "1", "--database", database},
                            [&](QProcess& process) { pid = process.processId(); });
  EXPECT_TRUE(run.crashed);
  const std::vector<KeptRun> runs = KeptRuns();
  ASSERT_EQ(runs.size(), 1u);
  // A run cut off this way stays marked as not ended rather than finished.
  EXPECT_EQ(runs[0].state, history::RunState::NotEnded);
  ASSERT_EQ(runs[0].engines.size(), 1u);
  EXPECT_EQ(runs[0].engines[0].engine, "Alta Vista");
  EXPECT_EQ(runs[0].engines[0].pagesFound, (QStringList{"1", "2"}));
}

TEST_P(CliHistoryTest, TwoProgramsKeepingAtOnceBothSucceed) {
  testsupport::ServeEveryEngine(web, FakeResponse::Slow(kHit, 1, 20));
  const QStringList arguments = {"--site", "example.com", "--words", "red shoes", "--all", "--pages", "0",
                                 "--jobs", "8", "--format", "csv", "--database", database};
  CliRun other;
  // The second run is started and run to its end from inside the first run's start callback, so
  // the two overlap while both write to the same history.
  const CliRun run = RunCli(arguments, [&](QProcess&) { other = RunCli(arguments); });
  // The const_cast only adds const, so both pointers fit one initializer list.
  for (const CliRun* each : {&run, const_cast<const CliRun*>(&other)}) {
    EXPECT_EQ(each->exitCode, 0) << each->err.constData();
    EXPECT_TRUE(each->err.isEmpty()) << each->err.constData();
  }
  const std::vector<KeptRun> runs = KeptRuns();
  ASSERT_EQ(runs.size(), 2u);
  // Every engine of the catalogue under --all, with neither run losing rows to the other.
  EXPECT_EQ(runs[0].engines.size(), 85u);
  EXPECT_EQ(runs[1].engines.size(), 85u);
}

TEST_P(CliHistoryTest, NoHistoryKeepsNothing) {
  testsupport::ServeEveryEngine(web, FakeResponse::Page(kHit));
  QStringList arguments = RunArguments(database);
  arguments << "--no-history";
  const CliRun run = RunCli(arguments);
  ASSERT_EQ(run.exitCode, 0) << run.err.constData();
  // --no-history comes after --database and wins, so the store holds no run.
  EXPECT_TRUE(KeptRuns().empty());
}

INSTANTIATE_TEST_SUITE_P(Drivers, CliHistoryTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& info) { return historytest::BackendName(info.param); });

TEST(CliHistoryFaults, AHistoryThatCannotBeUsedIsSaidOnceAndTheRunGoesOn) {
  dialogs::RememberAcceptance(dialogs::Agreement::Terms);
  dialogs::RememberAcceptance(dialogs::Agreement::License);
  testsupport::FakeWeb web;
  testsupport::ProxyThrough proxy{web};
  testsupport::ServeEveryEngine(web, FakeResponse::Page(kHit));
  const QString damaged = testsupport::TestRoot() + QStringLiteral("/damaged.sqlite");
  // A 15-byte line repeated 300 times: 4,500 bytes of text that is not an SQLite database.
  testsupport::WriteFile(damaged, QByteArray("not a database\n").repeated(300));
  const struct {
    QString database;
    const char* message;
  } cases[] = {
      {damaged, "is not a database Rankscout can read"},
      {QStringLiteral("postgresql://rankscout@127.0.0.1:1/history"), "could not be reached"},
  };
  for (const auto& c : cases) {
    const CliRun run = RunCli(RunArguments(c.database));
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    // The header and one row per engine of the five, so the run itself is unharmed.
    EXPECT_EQ(testsupport::CsvRecords(run.out).value_or(std::vector<QStringList>{}).size(), 6u);
    // The problem is said exactly once, and standard error holds that single line.
    EXPECT_EQ(run.err.count(c.message), 1) << run.err.constData();
    EXPECT_EQ(run.err.count('\n'), 1) << run.err.constData();
  }
  // The damaged file is left exactly as it was.
  EXPECT_EQ(testsupport::FileContents(damaged), QByteArray("not a database\n").repeated(300));
  const CliRun shown = RunCli({"history", "--site", "example.com", "--database", damaged});
  // Reading history from the damaged file fails with exit code 4, unlike a run that only keeps
  // history there.
  EXPECT_EQ(shown.exitCode, 4);
  EXPECT_TRUE(shown.err.contains("is not a database Rankscout can read")) << shown.err.constData();
}

TEST(CliHistoryRead, WhereNoFileIsNothingWasKeptAndReadingMakesNone) {
  dialogs::RememberAcceptance(dialogs::Agreement::Terms);
  dialogs::RememberAcceptance(dialogs::Agreement::License);
  const QString missing = testsupport::TestRoot() + QStringLiteral("/no such folder/history.sqlite");
  // Once with a file in a folder that does not exist, and once with the default location.
  for (const QStringList& location : {QStringList{"--database", missing}, QStringList{}}) {
    const CliRun shown = RunCli(QStringList{"history", "--site", "example.com", "--format", "csv"} + location);
    EXPECT_EQ(shown.exitCode, 0) << shown.err.constData();
    EXPECT_EQ(testsupport::CsvRecords(shown.out).value_or(std::vector<QStringList>{}).size(), 1u) << "the header only";
    EXPECT_TRUE(shown.err.contains("nothing is kept")) << shown.err.constData();
  }
  // Reading created neither the file, its folder nor the default history file.
  EXPECT_FALSE(QFileInfo::exists(missing));
  EXPECT_FALSE(QFileInfo::exists(QFileInfo(missing).path()));
  EXPECT_FALSE(QFileInfo::exists(platform::HistoryFile()));
}

TEST(CliHistoryFaults, AHistoryFileHeldPastTheBusyTimeoutIsSaidOnceAndTheRunGoesOn) {
  dialogs::RememberAcceptance(dialogs::Agreement::Terms);
  dialogs::RememberAcceptance(dialogs::Agreement::License);
  testsupport::FakeWeb web;
  testsupport::ProxyThrough proxy{web};
  testsupport::ServeEveryEngine(web, FakeResponse::Page(kHit));
  const QString file = testsupport::TestRoot() + QStringLiteral("/held.sqlite");
  QString error;
  // Creates the history file first, so the holder opens an existing database.
  ASSERT_TRUE(history::HistoryStore::Open(file, &error)) << error.toStdString();
  {
    // Another program writing all along.
    QSqlDatabase holder = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("holder"));
    holder.setDatabaseName(file);
    ASSERT_TRUE(holder.open());
    QSqlQuery hold(holder);
    // BEGIN IMMEDIATE takes SQLite's write lock and holds it until the ROLLBACK below, so every
    // write the program tries meanwhile must wait.
    ASSERT_TRUE(hold.exec(QStringLiteral("BEGIN IMMEDIATE")));
    const CliRun run = RunCli(RunArguments(file));
    EXPECT_EQ(run.exitCode, 0) << run.err.constData();
    EXPECT_EQ(testsupport::CsvRecords(run.out).value_or(std::vector<QStringList>{}).size(), 6u);
    // The program gives up waiting after 5 s and says so once.
    EXPECT_EQ(run.err.count("was held by another program for more than 5 s"), 1) << run.err.constData();
    EXPECT_EQ(run.err.count('\n'), 1) << run.err.constData();
    ASSERT_TRUE(hold.exec(QStringLiteral("ROLLBACK")));
    holder.close();
  }
  // Called only after the handle and its query have gone out of scope in the block above; Qt
  // requires this before removing a connection.
  QSqlDatabase::removeDatabase(QStringLiteral("holder"));
}

// The script the full-disk test runs in a mount namespace of its own: a
// small disk with the history file on it, filled up to a little room.
const char kFullDiskScript[] = R"(
set -e
mount -t tmpfs -o size=1m tmpfs "$DISK"
"$CLI" history --site example.com --database "$DISK/history.sqlite" >/dev/null
dd if=/dev/zero of="$DISK/filler" bs=4k 2>/dev/null || true
truncate -s -96k "$DISK/filler"
set +e
"$CLI" "$@" --database "$DISK/history.sqlite" >"$OUT/run.csv" 2>"$OUT/run.err"
echo $? >"$OUT/run.status"
rm "$DISK/filler"
"$CLI" history --site example.com --database "$DISK/history.sqlite" --format csv >"$OUT/history.csv" 2>"$OUT/history.err"
echo $? >"$OUT/history.status"
)";

TEST(CliHistoryFaults, AFullDiskIsSaidOnceTheRunGoesOnAndWhatWasKeptStaysReadable) {
  // A disk of our own needs a user and mount namespace.
  QProcess probe;
  // unshare -rm runs in new user and mount namespaces as a mapped root. If even running true that
  // way fails, the test cannot mount its own tmpfs.
  probe.start(QStringLiteral("unshare"), {"-rm", "true"});
  if (!probe.waitForFinished(10000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
    GTEST_SKIP() << "no full disk to test with: this system lets no unprivileged user namespace mount a tmpfs";
  dialogs::RememberAcceptance(dialogs::Agreement::Terms);
  dialogs::RememberAcceptance(dialogs::Agreement::License);
  testsupport::FakeWeb web;
  testsupport::ProxyThrough proxy{web};
  testsupport::ServeEveryEngine(web, FakeResponse::Page(kHit));
  const QString disk = testsupport::TestRoot() + QStringLiteral("/disk");
  const QString out = testsupport::TestRoot() + QStringLiteral("/out");
  QDir().mkpath(disk);
  QDir().mkpath(out);
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("DISK"), disk);
  environment.insert(QStringLiteral("OUT"), out);
  environment.insert(QStringLiteral("CLI"), testsupport::CliProgram());
  process.setProcessEnvironment(environment);
  // After the script, "sh" becomes $0 and the remaining words become "$@", the run's arguments
  // that the script hands to the program.
  process.start(QStringLiteral("unshare"), {"-rm", "sh", "-c", kFullDiskScript, "sh", "--site", "example.com",
                                            "--words", "red shoes", "--all", "--pages", "0", "--format", "csv"});
  // Events keep being handled while waiting, for up to two minutes, so the in-process fake web can
  // answer the program.
  ASSERT_TRUE(testsupport::RunEventsUntil([&] { return process.state() == QProcess::NotRunning; },
                                          QDeadlineTimer(std::chrono::minutes(2))));
  ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().constData();

  const QByteArray err = testsupport::FileContents(out + "/run.err");
  EXPECT_EQ(testsupport::FileContents(out + "/run.status").trimmed(), "0") << err.constData();
  // The header and one row per engine of 85, so the run's output is whole although its history is
  // not.
  EXPECT_EQ(testsupport::CsvRecords(testsupport::FileContents(out + "/run.csv")).value_or(std::vector<QStringList>{}).size(),
            86u);
  EXPECT_EQ(err.count("is full, so this run is not kept in full"), 1) << err.constData();
  EXPECT_EQ(err.count('\n'), 1) << err.constData();
  // The engines kept before the disk filled are there, and the file reads as before.
  EXPECT_EQ(testsupport::FileContents(out + "/history.status").trimmed(), "0")
      << testsupport::FileContents(out + "/history.err").constData();
  const std::size_t kept =
      testsupport::CsvRecords(testsupport::FileContents(out + "/history.csv")).value_or(std::vector<QStringList>{}).size();
  // More than the header alone and less than a whole run: some engines were kept before the disk
  // filled.
  EXPECT_GT(kept, 1u);
  EXPECT_LT(kept, 86u);
}

}  // namespace
