/*
 * Checks StartDetached and StartedFirstWindow. PlantStartedProgram puts a program in place, and
 * WaitForStartRecords reads back records of its starts. The tests compare each record's working
 * folder, arguments and style, the last being the first-window variable the started program found.
 * The tests cover argument passing with no shell, a PATH search, passing on the minimised request,
 * and failing on a missing program or a file that is not a program.
 */
#include "platform/process/program_start.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/start_records.h"
#include "tests/support/test_environment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using namespace platform;
using testsupport::ScopedEnvironmentVariable;

TEST(StartDetached, StartsTheProgramWithEachArgumentAsGivenAndNoShell) {
  const QString program = testsupport::TestRoot() + QStringLiteral("/program folder/Updater.exe");
  testsupport::PlantStartedProgram(program);
  const QString marker = testsupport::TestRoot() + QStringLiteral("/shell-ran");
  // Three arguments hold shell syntax that would create the marker file if a shell read them. The
  // double space and the empty argument check that nothing is split or dropped.
  const QStringList arguments = {QStringLiteral("example.com; touch ") + marker, QStringLiteral("$(touch ") + marker + ')',
                                 QStringLiteral("`touch ") + marker + '`', QStringLiteral("a  b"), QString()};

  EXPECT_TRUE(StartDetached(program, arguments));

  const auto records = testsupport::WaitForStartRecords(program, 1);
  ASSERT_EQ(records.size(), 1u);
  // The started program inherits the current folder as its working folder.
  EXPECT_EQ(records[0].workingFolder, QDir::currentPath());
  EXPECT_EQ(records[0].arguments, arguments);
  // A missing marker shows that no shell interpreted the arguments.
  EXPECT_FALSE(QFile::exists(marker));
}

TEST(StartDetached, FindsAProgramNamedWithoutAFolderOnPath) {
  const QString folder = testsupport::TestRoot() + QStringLiteral("/bin");
  testsupport::PlantStartedProgram(folder + QStringLiteral("/some-tool"));
  // PATH names only the planted folder while this variable lives, so the tool can only be found by
  // a PATH search.
  ScopedEnvironmentVariable path("PATH", QFile::encodeName(folder));

  EXPECT_TRUE(StartDetached(QStringLiteral("some-tool"), {QStringLiteral("--about")}));

  const auto records = testsupport::WaitForStartRecords(folder + QStringLiteral("/some-tool"), 1);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].arguments, QStringList{QStringLiteral("--about")});
}

struct FirstWindowCase {
  const char* name;
  const char* ownVariable;  // how this process was started; null for not at all
  FirstWindow asked;
  const char* passed;  // what the started program finds
};
// PrintTo makes gtest show the case name in failure messages instead of raw bytes.
void PrintTo(const FirstWindowCase& c, std::ostream* out) { *out << c.name; }

class StartedFirstWindowTest : public ::testing::TestWithParam<FirstWindowCase> {};

TEST_P(StartedFirstWindowTest, OnlyAMinimisedStartPassesTheVariableOn) {
  const FirstWindowCase& c = GetParam();
  // Sets this process's own variable for the case. The third case checks that a process started
  // minimised does not pass "2" on to a normal start.
  ScopedEnvironmentVariable own(kFirstWindowVariable, c.ownVariable);
  const QString program = testsupport::TestRoot() + QStringLiteral("/Rankscout.exe");
  testsupport::PlantStartedProgram(program);

  EXPECT_TRUE(StartDetached(program, {}, c.asked));

  const auto records = testsupport::WaitForStartRecords(program, 1);
  ASSERT_EQ(records.size(), 1u);
  // An empty expected value means the started program found the variable unset.
  EXPECT_EQ(records[0].style, QLatin1String(c.passed));
  EXPECT_TRUE(records[0].arguments.isEmpty());
}

// The name lambda turns each case's name into the suffix of its test name, for example Minimized.
INSTANTIATE_TEST_SUITE_P(
    Starts, StartedFirstWindowTest,
    ::testing::Values(FirstWindowCase{"Minimized", nullptr, FirstWindow::Minimized, "2"},
                      FirstWindowCase{"Normal", nullptr, FirstWindow::Normal, ""},
                      FirstWindowCase{"NormalFromAMinimisedProcess", "2", FirstWindow::Normal, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StartDetached, IsFalseForAMissingProgramOrAFileThatIsNoProgram) {
  EXPECT_FALSE(StartDetached(testsupport::TestRoot() + QStringLiteral("/nothing here")));
  const QString notes = testsupport::TestRoot() + QStringLiteral("/notes.txt");
  testsupport::WriteFile(notes, "just some words\n");
  // The text file exists but cannot run, so starting it also returns false.
  EXPECT_FALSE(StartDetached(notes));
}

TEST(StartedFirstWindow, IsMinimisedOnlyForTheValueThatAsksForIt) {
  const struct {
    const char* value;
    FirstWindow expected;
  } cases[] = {{"2", FirstWindow::Minimized}, {"1", FirstWindow::Normal}, {"6", FirstWindow::Normal},
               {"", FirstWindow::Normal}, {nullptr, FirstWindow::Normal}};
  // Only "2" asks for minimised; any other number, an empty value or an unset variable gives
  // Normal.
  for (const auto& c : cases) {
    ScopedEnvironmentVariable variable(kFirstWindowVariable, c.value);
    EXPECT_EQ(StartedFirstWindow(), c.expected) << (c.value ? c.value : "unset");
  }
}

}  // namespace
