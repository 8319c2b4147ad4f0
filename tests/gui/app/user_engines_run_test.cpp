/*
 * Checks that engines the user defines, both in the engines file and in the Engines window, become
 * check boxes in a group below the built-in ones. Ticking them runs a search against their address
 * templates, and each adds a row after the built-in rows in the results grid and in the saved CSV.
 * The fixture moves into the program folder and makes sure the engines file's folder exists. It
 * records message boxes instead of showing them and answers web requests from a fake web reached
 * through a proxy. After each case it deletes any results window the search left loaded. A second
 * case checks that a bad entry in the file is reported once at load, that the good entries still
 * get boxes, and that the file itself is left untouched.
 */
#include "app/main_window.h"
#include "dialogs/agreement_memory.h"
#include "dialogs/engines_window.h"
#include "platform/process/locations.h"
#include "results/fixed_header_grid.h"
#include "results/frm_results.h"
#include "search/results_grid.h"
#include "tests/support/csv_records.h"
#include "tests/support/fake_web.h"
#include "tests/support/main_window_controls.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/qt_printers.h"
#include "tests/support/test_environment.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using testsupport::Action;
using testsupport::FakeResponse;
using testsupport::NamedChild;

class UserEnginesInTheMainWindow : public ::testing::Test {
 protected:
  // The engines file's folder is created up front so that both the case's WriteFile and the
  // Engines window's save have a place to write.
  UserEnginesInTheMainWindow() {
    testsupport::EnterProgramFolder();
    QDir().mkpath(QFileInfo(platform::UserEnginesFile()).absolutePath());
  }
  // Deletes the results window left by a search, so no case sees another's results; deleting a
  // null pointer does nothing.
  ~UserEnginesInTheMainWindow() override { delete results::LoadedResults(); }

  // Reads a cell from the loaded results grid; callable only after a search has loaded a results
  // window.
  QString Cell(int row, int col) const { return results::LoadedResults()->Grid().TextMatrix(row, col); }

  // Members are built in the order they are declared, so web exists before proxy is handed a
  // reference to it.
  testsupport::MessageBoxRecorder messages;
  testsupport::FakeWeb web;
  testsupport::ProxyThrough proxy{web};
};

TEST_F(UserEnginesInTheMainWindow, FileAndWindowEnginesAreBoxesBelowTheNinetyAndRowsAfterTheirs) {
  // One engine: {words} and {start} in the address are filled per request, with 10 results per
  // page.
  testsupport::WriteFile(platform::UserEnginesFile(), R"({"engines": [
    {"name": "Scout Search", "address": "http://scout.test/find?q={words}&from={start}", "resultsPerPage": 10}]})");
  // Every Scout page contains the site's address; the wiki's pages do not, which drives the rank
  // cells checked further down.
  web.Serve("scout.test/*", FakeResponse::Page("<p>www.example.com</p>"));
  web.Serve("wiki.team.test/*", FakeResponse::Page("<p>nothing</p>"));
  frmMainForm window;
  window.show();
  // The file's single entry gives exactly one box, at index 0, and none at index 1.
  ASSERT_TRUE(window.UserEngineBox(0));
  EXPECT_EQ(window.UserEngineBox(0)->text(), "Scout Search");
  EXPECT_EQ(window.UserEngineBox(1), nullptr);
  // The group stands in the scrolled page, below the built-in boxes.
  auto* group = NamedChild<QGroupBox>(window, "userEngineGroup");
  EXPECT_TRUE(group->isVisible());
  EXPECT_TRUE(NamedChild<QScrollArea>(window, "engineScrollArea")->widget()->isAncestorOf(group));
  // The group is placed lower in the page than the container that holds box 89.
  EXPECT_GT(group->y(), NamedChild<QCheckBox>(window, "engineBox89")->parentWidget()->y());

  // A second engine, added in the Engines window from the menu, as a person would.
  Action(window, "enginesAction")->trigger();
  // The Engines window opened by the action is found among the main window's children.
  auto* engines = window.findChild<EnginesWindow*>();
  ASSERT_TRUE(engines);
  QTest::mouseClick(NamedChild<QPushButton>(*engines, "addButton"), Qt::LeftButton);
  QTest::keyClicks(NamedChild<QLineEdit>(*engines, "nameBox"), "Team Wiki");
  // This template uses a second form of placeholder; the expected requests below show the result:
  // {words-} joins the words with "-" and {page} counts pages from 1.
  QTest::keyClicks(NamedChild<QLineEdit>(*engines, "addressBox"), "http://wiki.team.test/s/{words-}/{page}");
  QTest::mouseClick(NamedChild<QPushButton>(*engines, "saveButton"), Qt::LeftButton);
  QTest::mouseClick(NamedChild<QPushButton>(*engines, "closeButton"), Qt::LeftButton);
  // Saving and closing the Engines window adds the second box without a restart.
  ASSERT_TRUE(window.UserEngineBox(1));
  EXPECT_EQ(window.UserEngineBox(1)->text(), "Team Wiki");

  // Select All ticks them, Clear All unticks them.
  Action(window, "selectAllAction")->trigger();
  EXPECT_TRUE(window.UserEngineBox(0)->isChecked() && window.UserEngineBox(1)->isChecked());
  Action(window, "clearAllAction")->trigger();
  EXPECT_FALSE(window.UserEngineBox(0)->isChecked() || window.UserEngineBox(1)->isChecked());

  // Only the user's engines ticked is a search. The new boxes take their
  // places once the window has handled its pending layout.
  QCoreApplication::processEvents();
  // UserEngineBox hands back a const pointer, and QTest::mouseClick needs a non-const widget.
  QTest::mouseClick(const_cast<QCheckBox*>(window.UserEngineBox(0)), Qt::LeftButton);
  QTest::mouseClick(const_cast<QCheckBox*>(window.UserEngineBox(1)), Qt::LeftButton);
  testsupport::SearchWordsBox(window)->setText("red shoes");
  testsupport::WebSiteBox(window)->setText("example.com");
  testsupport::PagesBox(window)->setEditText("2");
  Action(window, "findRankingAction")->trigger();
  EXPECT_TRUE(messages.prompts().empty());
  // Worked out from the templates: "red shoes" fills {words} as red+shoes and {words-} as
  // red-shoes. {start} runs 0, 10, 20, the zero-based offset of three pages at 10 results each,
  // while {page} runs 1, 2, 3. All of Scout's requests come before the wiki's, and repeated sends
  // of a URL are left out of the comparison.
  EXPECT_EQ(web.RequestedUrlsWithoutResends(), (std::vector<QString>{"http://scout.test/find?q=red+shoes&from=0",
                                                                     "http://scout.test/find?q=red+shoes&from=10",
                                                                     "http://scout.test/find?q=red+shoes&from=20",
                                                                     "http://wiki.team.test/s/red-shoes/1",
                                                                     "http://wiki.team.test/s/red-shoes/2",
                                                                     "http://wiki.team.test/s/red-shoes/3"}));
  // The 90 built-in rows stay; the user's rows follow them.
  ASSERT_EQ(results::LoadedResults()->Grid().rowCount(), RankscoutMod::kResultsRows + 2);
  // Row 90 is the last row before the user's; its first cell is empty.
  EXPECT_EQ(Cell(90, 0), "");
  EXPECT_EQ(Cell(91, 0), "Scout Search");
  EXPECT_EQ(Cell(91, 1), "1,2,3");
  EXPECT_EQ(Cell(91, RankscoutMod::kCheckedColumn), "3 of 3 pages");
  EXPECT_EQ(Cell(92, 0), "Team Wiki");
  EXPECT_EQ(Cell(92, 1), "");

  const QString csv = testsupport::TestRoot() + "/results.csv";
  ASSERT_TRUE(results::LoadedResults()->SaveCsv(csv));
  const auto records = testsupport::CsvRecords(testsupport::FileContents(csv));
  ASSERT_TRUE(records);
  // The saved file has three records, and the user's two rows are records 1 and 2; only their
  // first fields are compared.
  ASSERT_EQ(records->size(), 3u);
  EXPECT_EQ((*records)[1].mid(0, 2), (QStringList{"Scout Search", "1,2,3"}));
  EXPECT_EQ((*records)[2][0], "Team Wiki");
}

TEST_F(UserEnginesInTheMainWindow, ABadFileIsNamedOnceAtLoadAndItsGoodEntriesHaveBoxes) {
  // The second entry's address uses {word}, which the load rejects, while the first uses {words}.
  const QByteArray file = R"({"engines": [
    {"name": "Good", "address": "http://good.test/?q={words}", "resultsPerPage": 10},
    {"name": "Bad", "address": "http://bad.test/?q={word}", "resultsPerPage": 10}]})";
  testsupport::WriteFile(platform::UserEnginesFile(), file);
  // The agreements are accepted, so loading goes straight to the update check.
  dialogs::RememberAcceptance(dialogs::Agreement::Terms);
  dialogs::RememberAcceptance(dialogs::Agreement::License);
  frmMainForm window;
  // Load runs the startup path, which reads the engines file and reports its problems.
  window.Load();
  std::vector<QString> engineMessages;
  // Load may record other prompts too, so only those about the user's engines are counted.
  for (const QString& prompt : messages.prompts())
    if (prompt.contains("engines of yours")) engineMessages.push_back(prompt);
  ASSERT_EQ(engineMessages.size(), 1u);
  // The report ends with the file's path, the entry's number counted from 1, the entry's name in
  // quotes and the reason.
  EXPECT_TRUE(engineMessages[0].endsWith(platform::UserEnginesFile() +
                                         ", entry 2 \"Bad\": the address has an unknown placeholder {word}"))
      << engineMessages[0].toStdString();
  ASSERT_TRUE(window.UserEngineBox(0));
  EXPECT_EQ(window.UserEngineBox(0)->text(), "Good");
  EXPECT_EQ(window.UserEngineBox(1), nullptr);
  // A bad entry does not make the program rewrite the file: its bytes are unchanged.
  EXPECT_EQ(testsupport::FileContents(platform::UserEnginesFile()), file);
}

}  // namespace
