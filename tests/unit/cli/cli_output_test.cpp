/*
 * Checks how rankscout-cli treats the file given to --output or --append, and how its table text
 * lines up wide characters. Each TargetCase builds a target in a per-run folder. The fixture then
 * runs the program against a fake web server that answers the Google search with one hit, and
 * compares the exit code, the start of standard error and the case's own check. Every case runs as
 * the test user, and when the tests run as root, Both and User rows run again as uid 65534 with
 * their own folder and configuration home. Cases() is built once as a static, so the fifo case's
 * reader descriptor is shared between its make and check steps.
 */
#include "cli/results_output.h"
#include "dialogs/agreement_memory.h"
#include "tests/support/cli_process.h"
#include "tests/support/csv_records.h"
#include "tests/support/fake_web.h"
#include "tests/support/test_environment.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

using testsupport::CliRun;
using testsupport::FakeResponse;

// Used both as the unprivileged user for the second run and as the foreign owner that root's write
// must leave in place.
constexpr unsigned kNobody = 65534;
// HoldsTheRun skips exactly this many bytes before parsing rows, and the append cases compare an
// existing file's first line against it, CRLF ending included.
const QByteArray kHeader = "Search Engine,Ranking Page,Search Words,Web Site,Checked,Date\r\n";

// Both runs as the test user and, under root, again as kNobody; Root runs only when the tests run
// as root; User runs as kNobody under root, or as the test user when that user is not root.
enum class Who { Both, Root, User };

// One parameter row; its name becomes the test's suffix through the INSTANTIATE lambda, so each
// name must be unique and a valid test name.
struct TargetCase {
  const char* name;
  Who who;
  bool append;
  // Makes the target in `folder` (owned by the user the run is for); the path given to the program.
  std::function<QString(const QString& folder)> make;
  // A value of 1 means the target is refused before the run, which RunCase confirms by an empty
  // request log; 5 means the write failed after the pages were read.
  int exitCode;
  // Only a prefix of standard error is compared, so text after the message does not matter.
  const char* error;  // what standard error says after "rankscout-cli: ", with FOLDER for the folder; "" none
  // What holds afterwards.
  std::function<void(const QString& folder, const QString& target, const CliRun& run)> check;
};

// The call's result is not looked at, so a path that cannot be examined gives the zero-initialised
// struct.
struct stat StatOf(const QString& path, bool followLinks = true) {
  struct stat status {};
  const QByteArray name = QFile::encodeName(path);
  (followLinks ? ::stat(name.constData(), &status) : ::lstat(name.constData(), &status));
  return status;
}

// One Google row after the header, whatever else stands before it.
void HoldsTheRun(const QByteArray& text, const QByteArray& before = kHeader) {
  // ASSERT stops here on a wrong prefix, so the mid below never parses text that lacks it.
  ASSERT_TRUE(text.startsWith(before)) << text.constData();
  const auto records = testsupport::CsvRecords(text.mid(before.size()));
  ASSERT_TRUE(records.has_value()) << text.constData();
  ASSERT_EQ(records->size(), 1u) << text.constData();
  // Only the first five fields are compared because the sixth is the run's timestamp.
  EXPECT_EQ((*records)[0].mid(0, 5), (QStringList{"Google", "1", "red shoes", "example.com", "1 of 1 page"}));
}

// The mode is set with chmod after writing, so it does not depend on the process umask.
QString MakeFile(const QString& path, const QByteArray& contents, mode_t mode) {
  testsupport::WriteFile(path, contents);
  ::chmod(QFile::encodeName(path).constData(), mode);
  return path;
}

// Gives the user the folder and all in it.
void GiveAway(const QString& folder, unsigned uid) {
  // lchown changes a symlink itself rather than what it points to, so in the symlink case both the
  // link and the real file go to uid; the folder itself is handed over last.
  QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) ::lchown(QFile::encodeName(it.next()).constData(), uid, uid);
  ::lchown(QFile::encodeName(folder).constData(), uid, uid);
}

// Built once on first call; the lambdas carry no state apart from fifoReader.
const std::vector<TargetCase>& Cases() {
  // The read end of the FIFO, opened before the run so that the program's open for writing goes through.
  static const auto fifoReader = std::make_shared<int>(-1);
  static const std::vector<TargetCase> cases{
      {"new_file", Who::Both, false, [](const QString& f) { return f + "/out.csv"; }, 0, "",
       [](const QString&, const QString& target, const CliRun& run) {
         HoldsTheRun(testsupport::FileContents(target));
         // umask can only be read by setting it, so it is set to 0 and put back at once; under the
         // common mask 022, for example, a new file must come out as 0666 & ~022 = 0644.
         const mode_t mask = ::umask(0);
         ::umask(mask);
         EXPECT_EQ(StatOf(target).st_mode & 0777, 0666 & ~mask);
         EXPECT_TRUE(run.out.isEmpty());
       }},
      {"existing_0600_file", Who::Both, false,
       [](const QString& f) {
         const QString path = MakeFile(f + "/out.csv", "old\n", 0600);
         // Root writes another's file: it stays theirs.
         if (::geteuid() == 0) {
           // Under root the file is moved to kNobody, so the check can see that rewriting it kept
           // the foreign owner.
           EXPECT_EQ(::chown(QFile::encodeName(path).constData(), kNobody, kNobody), 0);
         }
         return path;
       },
       0, "",
       [](const QString&, const QString& target, const CliRun&) {
         HoldsTheRun(testsupport::FileContents(target));
         // Mode and owner must be those of the old file, not those of a newly created one.
         EXPECT_EQ(StatOf(target).st_mode & 0777, 0600u);
         EXPECT_EQ(StatOf(target).st_uid, ::geteuid() == 0 ? kNobody : ::geteuid());
       }},
      {"symlink", Who::Both, false,
       [](const QString& f) {
         MakeFile(f + "/real.csv", "old\n", 0640);
         QFile::link(f + "/real.csv", f + "/link.csv");
         return f + "/link.csv";
       },
       0, "",
       [](const QString& folder, const QString& target, const CliRun&) {
         // lstat must still see a link, while the real file gets the row and keeps its 0640 mode.
         EXPECT_TRUE(S_ISLNK(StatOf(target, false).st_mode));
         HoldsTheRun(testsupport::FileContents(folder + "/real.csv"));
         EXPECT_EQ(StatOf(folder + "/real.csv").st_mode & 0777, 0640u);
       }},
      {"fifo", Who::Both, false,
       [](const QString& f) {
         const QString path = f + "/pipe";
         EXPECT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0666), 0);
         *fifoReader = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
         return path;
       },
       0, "",
       [](const QString&, const QString& target, const CliRun&) {
         char buffer[65536];
         // One read of up to 64 KiB takes what the program wrote; a failed or empty read gives
         // zero bytes, which then fails HoldsTheRun on the missing header.
         const ssize_t n = ::read(*fifoReader, buffer, sizeof buffer);
         ::close(*fifoReader);
         HoldsTheRun(QByteArray(buffer, n > 0 ? qsizetype(n) : 0));
         EXPECT_TRUE(S_ISFIFO(StatOf(target).st_mode));
       }},
      {"dev_null", Who::Both, false, [](const QString&) { return QStringLiteral("/dev/null"); }, 0, "",
       [](const QString&, const QString& target, const CliRun&) {
         EXPECT_TRUE(S_ISCHR(StatOf(target).st_mode));
         // It must still be the character device 1:3, so the program wrote into it and did not
         // replace it with a regular file.
         EXPECT_EQ(StatOf(target).st_rdev, makedev(1, 3));
       }},
      {"dev_full", Who::Both, false, [](const QString&) { return QStringLiteral("/dev/full"); }, 5,
       "cannot write /dev/full: No space left on device",
       [](const QString&, const QString& target, const CliRun&) { EXPECT_TRUE(S_ISCHR(StatOf(target).st_mode)); }},
      {"standard_output", Who::Both, false, [](const QString&) { return QStringLiteral("-"); }, 0, "",
       [](const QString& folder, const QString&, const CliRun& run) {
         HoldsTheRun(run.out);
         // RunCase makes the folder the working directory, so a file literally named "-" would
         // appear there.
         EXPECT_FALSE(QFile::exists(folder + "/-"));
       }},
      {"missing_folder", Who::Both, false, [](const QString& f) { return f + "/missing/out.csv"; }, 1,
       "cannot write FOLDER/missing/out.csv: the folder FOLDER/missing does not exist", {}},
      {"read_only_folder_as_root", Who::Root, false,
       [](const QString& f) {
         // Root ignores the missing write bit on the 0555 folder, so this run succeeds while the
         // User twin below must be refused.
         QDir().mkdir(f + "/ro");
         ::chmod(QFile::encodeName(f + "/ro").constData(), 0555);
         return f + "/ro/out.csv";
       },
       0, "", [](const QString&, const QString& target, const CliRun&) { HoldsTheRun(testsupport::FileContents(target)); }},
      {"read_only_folder", Who::User, false,
       [](const QString& f) {
         QDir().mkdir(f + "/ro");
         ::chmod(QFile::encodeName(f + "/ro").constData(), 0555);
         return f + "/ro/out.csv";
       },
       1, "cannot write FOLDER/ro/out.csv: the folder FOLDER/ro cannot be written to (Permission denied)",
       [](const QString&, const QString& target, const CliRun&) { EXPECT_FALSE(QFile::exists(target)); }},
      {"read_only_file_as_root", Who::Root, false, [](const QString& f) { return MakeFile(f + "/out.csv", "old\n", 0444); },
       0, "",
       [](const QString&, const QString& target, const CliRun&) {
         HoldsTheRun(testsupport::FileContents(target));
         EXPECT_EQ(StatOf(target).st_mode & 0777, 0444u);
       }},
      {"read_only_file", Who::User, false, [](const QString& f) { return MakeFile(f + "/out.csv", "old\n", 0444); }, 1,
       "cannot write FOLDER/out.csv: Permission denied",
       [](const QString&, const QString& target, const CliRun&) {
         // The refused write must leave the old contents byte for byte.
         EXPECT_EQ(testsupport::FileContents(target), "old\n");
       }},
      {"append_onto_another_header", Who::Both, true,
       [](const QString& f) { return MakeFile(f + "/history.csv", "Engine;Rank\nGoogle;1\n", 0644); }, 1,
       "cannot write FOLDER/history.csv: rows are added only under the header rankscout-cli writes (\"Search Engine,"
       "Ranking Page,Search Words,Web Site,Checked,Date\"), and its first line is another",
       [](const QString&, const QString& target, const CliRun&) {
         EXPECT_EQ(testsupport::FileContents(target), "Engine;Rank\nGoogle;1\n");
       }},
      {"append_onto_a_json_file", Who::Both, true,
       [](const QString& f) { return MakeFile(f + "/history.json", "[{\"engine\":\"Google\"}]", 0644); }, 1,
       "cannot write FOLDER/history.json: rows are added only under the header", {}},
      {"append_onto_a_last_line_without_its_end", Who::Both, true,
       [](const QString& f) {
         // The last row has no line ending, so the program must add CRLF before its new row; the
         // check expects the old row, "\r\n" and exactly one new row, with the mode still 0600.
         return MakeFile(f + "/history.csv", kHeader + "Google,1,red shoes,example.com,1 of 1 page,2026-12-01T10:00:00+00:00", 0600);
       },
       0, "",
       [](const QString&, const QString& target, const CliRun&) {
         HoldsTheRun(testsupport::FileContents(target),
                     kHeader + "Google,1,red shoes,example.com,1 of 1 page,2026-12-01T10:00:00+00:00\r\n");
         EXPECT_EQ(StatOf(target).st_mode & 0777, 0600u);
       }},
      {"append_onto_an_empty_file", Who::Both, true, [](const QString& f) { return MakeFile(f + "/history.csv", "", 0644); },
       0, "", [](const QString&, const QString& target, const CliRun&) { HoldsTheRun(testsupport::FileContents(target)); }},
  };
  return cases;
}

class OutputTargets : public ::testing::TestWithParam<TargetCase> {
 protected:
  OutputTargets() {
    dialogs::RememberAcceptance(dialogs::Agreement::Terms);
    dialogs::RememberAcceptance(dialogs::Agreement::License);
    web.Serve("www.google.com/*", FakeResponse::Page("<li>www.example.com/red</li>"));
  }

  // Runs the case as root (or whoever runs the tests) or as an unprivileged user.
  void RunCase(bool asUser) {
    const TargetCase& c = GetParam();
    // Separate folders for the two runs of one case, so the second run does not meet files from
    // the first.
    const QString folder = testsupport::TestRoot() + (asUser ? "/user" : "/own");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString home = testsupport::TestRoot() + "/user-home";
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (asUser) {
      // The user's own folders, with its own acceptance of the terms.
      ASSERT_TRUE(QDir().mkpath(home));
      // All three are made 0755 so kNobody can get through them; only the home is handed over
      // before the run, so the user can write its own configuration.
      for (const QString& path : {testsupport::TestRoot(), folder, home}) ::chmod(QFile::encodeName(path).constData(), 0755);
      GiveAway(home, kNobody);
      // The XDG folders and HOME point at the user's home, so the user run reads and writes its
      // acceptance there.
      for (const char* name : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"}) environment.insert(name, home);
      environment.insert("HOME", home);
    }
    const auto prepare = [&](QProcess& process) {
      process.setProcessEnvironment(environment);
      process.setWorkingDirectory(folder);
    };
    if (asUser) {
      // The acceptance the fixture recorded lives in the test's own configuration, so the user
      // accepts the terms in its own home before the real run.
      ASSERT_EQ(testsupport::RunCliAsUser(kNobody, {"--accept-terms", "--yes"}, prepare).exitCode, 0);
    }
    const QString target = c.make(folder);
    // The target is made first and handed over afterwards, so whatever the case created also
    // belongs to kNobody.
    if (asUser) GiveAway(folder, kNobody);
    // With --pages 0 one page is read per engine, which the checks see as "1 of 1 page".
    const QStringList arguments{"--site", "example.com", "--words", "red shoes", "--engines", "Google", "--pages", "0",
                                "--quiet", c.append ? "--append" : "--output", target};
    // Clears the acceptance run's requests, so the refusal check below counts only this run.
    web.ClearRequests();
    const CliRun run =
        asUser ? testsupport::RunCliAsUser(kNobody, arguments, prepare) : testsupport::RunCli(arguments, {}, prepare);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err.constData();
    if (*c.error) {
      // FOLDER is replaced by the real folder path before the prefix comparison.
      const QString expected = QString("rankscout-cli: ") + QString(c.error).replace("FOLDER", folder);
      EXPECT_TRUE(QString::fromUtf8(run.err).startsWith(expected)) << run.err.constData() << "\nexpected: " << expected.toStdString();
    } else {
      EXPECT_TRUE(run.err.isEmpty()) << run.err.constData();
    }
    // A target refused before the run asks no page.
    if (c.exitCode == 1) {
      EXPECT_TRUE(web.requests().empty());
    }
    // Cases without a check, such as missing_folder, stop after the common checks.
    if (c.check) c.check(folder, target, run);
  }

  testsupport::FakeWeb web;
  testsupport::ProxyThrough proxy{web};
};

TEST_P(OutputTargets, AreCheckedBeforeTheRunAndNeverDamaged) {
  const Who who = GetParam().who;
  const bool root = ::geteuid() == 0;
  // Root rows depend on root passing permission checks, so they are skipped for any other uid.
  if (who == Who::Root && !root) GTEST_SKIP() << "a row for root; these tests run as uid " << ::geteuid();
  // Run by a normal user, the user rows are this user's own.
  if (who != Who::User || !root) {
    SCOPED_TRACE(root ? "as root" : "as this user");
    RunCase(false);
  }
  // Root rows and non-root test processes stop here; only under root do Both and User rows go on
  // to run as kNobody.
  if (who == Who::Root || !root) return;
  // Skipped when the test support cannot start the program as another user.
  if (!testsupport::CanRunAsAnotherUser()) GTEST_SKIP() << "no setpriv: the rows as a normal user are not run";
  SCOPED_TRACE("as a normal user (uid 65534)");
  RunCase(true);
}

// The name lambda turns each case's name into its test suffix.
INSTANTIATE_TEST_SUITE_P(Targets, OutputTargets, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ResultsTable, WideCharactersTakeTwoColumnsSoEveryColumnStartsInLine) {
  const std::vector<cli::ResultRow> rows{
      {"Google", {"1"}, QString::fromUtf8("赤い靴"), "example.com", 1, 1, {}, "1 of 1 page", "d"},
      {"Go", {}, QString::fromUtf8("red shoes \U0001F45F"), "example.com", 1, 1, {}, "1 of 1 page", "d"},
      {"Info", {}, QString::fromUtf8("cafe\u0301 tips"), "example.com", 1, 1, {}, "1 of 1 page", "d"},
  };
  // SkipEmptyParts drops the empty string after the final newline, leaving the heading and three
  // rows.
  const QStringList lines = QString::fromUtf8(cli::TableText(rows)).split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 4);
  // Expected row: engine padded to 15 characters, pages to 14, then the words followed by wordsPad
  // spaces given by hand, because their display width differs from their character count.
  const auto line = [](const char* engine, const char* pages, const char* words, int wordsPad) -> QString {
    return QString::fromUtf8(engine).leftJustified(15) + QString::fromUtf8(pages).leftJustified(14) +
           QString::fromUtf8(words) + QString(wordsPad, ' ') + "example.com  1 of 1 page  d";
  };
  // Each column spans its widest cell plus two spaces; for example Web Site is 11 ("example.com")
  // + 2 = 13, so "Web Site" is followed by five spaces.
  EXPECT_EQ(lines[0], "Search Engine  Ranking Page  Search Words  Web Site     Checked      Date");
  // The words column is 14 wide ("Search Words" plus two spaces): 6 columns of wide characters + 8
  // spaces = 14.
  EXPECT_EQ(lines[1], line("Google", "1", "赤い靴", 8));                 // three characters, six columns
  // "red shoes " is 10 columns, the emoji 2 more, so 12 + 2 = 14.
  EXPECT_EQ(lines[2], line("Go", "", "red shoes \U0001F45F", 2));        // the emoji takes two
  // "cafe" 4 + the combining accent 0 + " tips" 5 = 9, so 5 spaces make 14.
  EXPECT_EQ(lines[3], line("Info", "", "cafe\u0301 tips", 5));          // the accent takes none
}

}  // namespace
