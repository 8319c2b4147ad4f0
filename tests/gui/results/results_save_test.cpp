// Where Save As proposes to put the results, under which name, and what the
// window says once they are there.
#include "results/frm_results.h"
#include "tests/gui/results/finished_run.h"
#include "tests/support/modal_answer.h"
#include "tests/support/named_child.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/test_environment.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QStatusBar>

#include <gtest/gtest.h>

namespace {

// Holds one site as typed and the part it must become in the proposed file name; name labels the
// test instance.
struct NameCase {
  const char* name;
  QString webSite;
  QString inFileName;
};

class SaveAs : public testsupport::FinishedRun, public ::testing::WithParamInterface<NameCase> {
 protected:
  // GetParam can be called in the constructor, so each instance runs with its own site and a
  // single page.
  SaveAs() : FinishedRun("red shoes", GetParam().webSite, 1) {}

  // Opens Save As as a person does and accepts what it proposes; the proposed path.
  QString SaveWhereProposed() {
    // No path is given, so the dialog is accepted with what it proposes.
    return testsupport::AnswerFileDialog([this] { testsupport::Action(*window, "saveAsAction")->trigger(); });
  }
};

TEST_P(SaveAs, ProposesTheDocumentsFolderElseHomeAndANameFileManagersTake) {
  const QString home = testsupport::TestRoot() + QStringLiteral("/home");
  ASSERT_TRUE(QDir().mkpath(home));
  // For this test only, HOME points at a test folder, so the proposal cannot come from the real
  // home folder.
  testsupport::ScopedEnvironmentVariable homeVariable("HOME", QFile::encodeName(home));
  const QString expectedName =
      QStringLiteral("Rankscout %1 %2.csv").arg(GetParam().inFileName, QDate::currentDate().toString(Qt::ISODate));

  // No documents folder: the home folder, not the program's own.
  QString proposed = SaveWhereProposed();
  EXPECT_EQ(QFileInfo(proposed).absolutePath(), home);
  EXPECT_EQ(QFileInfo(proposed).fileName(), expectedName);
  EXPECT_TRUE(QFileInfo::exists(proposed));
  // Save As also writes the file and shows its path, with native separators, in the status bar.
  EXPECT_EQ(window->statusBar()->currentMessage(), "Saved to " + QDir::toNativeSeparators(proposed));

  // Once a Documents folder exists under home, the next proposal moves into it.
  ASSERT_TRUE(QDir(home).mkdir(QStringLiteral("Documents")));
  proposed = SaveWhereProposed();
  EXPECT_EQ(QFileInfo(proposed).absolutePath(), home + QStringLiteral("/Documents"));
  EXPECT_TRUE(QFileInfo::exists(proposed));
  EXPECT_EQ(window->statusBar()->currentMessage(), "Saved to " + QDir::toNativeSeparators(proposed));
  EXPECT_TRUE(messages.shown().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Sites, SaveAs,
    ::testing::Values(NameCase{"address", "https://www.myshop.com/shoes?size=9", "www.myshop.com"},
                      NameCase{"trailing_slash", "myshop.com/", "myshop.com"},
                      NameCase{"refused_characters", "my:shop*?<\"name\">|x", "my_shop____name___x"},
                      NameCase{"plain_host", "www.myshop.com", "www.myshop.com"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
