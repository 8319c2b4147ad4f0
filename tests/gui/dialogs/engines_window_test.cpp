/*
 * Drives the engines window with real keyboard and mouse events and checks what it writes to the
 * user engines file. The fixture opens one window per test on a file under the test root, with
 * short timings. A message box recorder catches boxes, and a proxy routes page requests to the
 * fake web. Tests find widgets by object name through Child, so renaming a widget breaks them.
 * Saved results are read back with ReadUserEngines, and one test gives the saved engine to a
 * ranking run to see which addresses it asks for.
 */
#include "dialogs/engines_window.h"
#include "platform/process/locations.h"
#include "search/ranking_run.h"
#include "search/user_engines.h"
#include "tests/support/fake_web.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/named_child.h"
#include "tests/support/qt_printers.h"
#include "tests/support/short_timings.h"
#include "tests/support/test_environment.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using RankscoutMod::UserEngine;
using testsupport::FakeResponse;
using testsupport::NamedChild;

class EnginesWindowTest : public ::testing::Test {
 protected:
  // QPointer turns null once its window is destroyed, so if a test's window is already gone this
  // deletes nothing.
  void TearDown() override { delete window.data(); }

  // Later steps type into whatever widget has focus, so the window must be active before a test
  // sends keys; the wait's result is checked rather than assumed.
  EnginesWindow& Open(const QString& words = QStringLiteral("red shoes")) {
    window = new EnginesWindow(words, file, testsupport::ShortTimings());
    window->show();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.data()));
    return *window;
  }

  // Looks up a descendant of the open window by object name, cast to Widget; it dereferences
  // window, so Open must come first.
  template <typename Widget = QWidget>
  Widget* Child(const char* name) {
    return NamedChild<Widget>(*window, QLatin1String(name));
  }
  QString LabelText(const char* name) { return Child<QLabel>(name)->text(); }
  // Sends the click through Qt's mouse event delivery rather than calling the button's click(), as
  // a user's click would arrive.
  void Click(const char* button) { QTest::mouseClick(Child<QPushButton>(button), Qt::LeftButton); }

  // Tests pass this path to the window and then read the same path back to see what was saved.
  const QString file = testsupport::TestRoot() + "/config/engines.json";
  QPointer<EnginesWindow> window;
  testsupport::MessageBoxRecorder boxes;
  testsupport::FakeWeb web;
  // Members are built in declaration order, so web exists before the proxy that is given it.
  testsupport::ProxyThrough proxy{web};
};

TEST_F(EnginesWindowTest, AnEngineAddedByKeyboardAndMouseIsCheckedAsTypedSavedAndAskedPageByPage) {
  Open();
  // The built-ins are there to read, with their addresses for the words.
  EXPECT_EQ(Child<QListWidget>("builtInList")->count(), 85);
  auto* builtIns = Child<QListWidget>("builtInList");
  // Selecting a built-in fills the address label with that engine's address for the sample words,
  // with the space in "red shoes" written as +.
  builtIns->setCurrentItem(builtIns->findItems("Google", Qt::MatchExactly).value(0));
  EXPECT_TRUE(LabelText("builtInAddressLabel").contains("search?q=red+shoes&hl=en&lr=&ie=UTF-8&oe=UTF-8&start=10&sa=N"))
      << LabelText("builtInAddressLabel").toStdString();

  Click("addButton");
  // Add leaves the cursor in the name box.
  EXPECT_EQ(QApplication::focusWidget(), Child("nameBox"));
  QTest::keyClicks(QApplication::focusWidget(), "Scout Search");
  EXPECT_EQ(Child<QListWidget>("userList")->currentItem()->text(), "Scout Search");
  // The name is typed while the address is still empty, so the address problem is the one shown
  // and Save stays off; the list item follows the name as each key is typed.
  EXPECT_EQ(LabelText("problemLabel"), "the address must begin with http:// or https://");
  EXPECT_FALSE(Child<QPushButton>("saveButton")->isEnabled());

  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), Child("addressBox"));
  QTest::keyClicks(QApplication::focusWidget(), "http://scout.test/find?q=");
  // Each keystroke checks the address again; the page labels stay empty while any problem stands.
  EXPECT_EQ(LabelText("problemLabel"), "the address has no {words}, {words%20} or {words-}");
  EXPECT_EQ(LabelText("page1Label"), "");
  QTest::keyClicks(QApplication::focusWidget(), "{words}&from={star");
  // The text "{star" opens a brace that is never closed, so the problem changes; typing "t}" next
  // completes {start} and clears it.
  EXPECT_EQ(LabelText("problemLabel"), "the address has a \"{\" without its \"}\"");
  QTest::keyClicks(QApplication::focusWidget(), "t}");
  EXPECT_EQ(LabelText("problemLabel"), "");
  EXPECT_EQ(LabelText("page1Label"), "http://scout.test/find?q=red+shoes&from=0");

  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), Child("resultsPerPageBox"));
  // Ctrl+A selects the spin box's whole text, so "20" replaces the old value instead of being
  // added to it.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(QApplication::focusWidget(), "20");
  // {start} counts the results before the page: page 2 at 20 per page gives (2 − 1) × 20 = 20, and
  // page 3 gives 40 later in this test.
  EXPECT_EQ(LabelText("page2Label"), "http://scout.test/find?q=red+shoes&from=20");

  // Other sample words show their addresses at once.
  QTest::mouseClick(Child("sampleWordsBox"), Qt::LeftButton);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
  // The & is percent-encoded as %26 and the space becomes +, so the words cannot add a parameter
  // to the query.
  QTest::keyClicks(QApplication::focusWidget(), "a&b c");
  EXPECT_EQ(LabelText("page1Label"), "http://scout.test/find?q=a%26b+c&from=0");

  ASSERT_TRUE(Child<QPushButton>("saveButton")->isEnabled());
  Click("saveButton");
  const RankscoutMod::UserEngineFile read = RankscoutMod::ReadUserEngines(file);
  EXPECT_TRUE(read.problems.isEmpty());
  // An engine made in the window saves an empty fourth field.
  ASSERT_EQ(read.engines, (std::vector<UserEngine>{{"Scout Search", "http://scout.test/find?q={words}&from={start}", 20, ""}}));

  // The saved engine asks the addresses its placeholders promise for pages 1 to 3.
  web.Serve("scout.test/*", FakeResponse::Page("<p>results</p>"));
  // The run holds only definition.get(), so definition must outlive run, as it does in this scope.
  const auto definition = RankscoutMod::DefinitionOf(read.engines[0]);
  RankscoutMod::RankingRun run({"www.site.example", 2, {{"Scout Search", definition.get(), "red shoes"}}},
                               {.enginesAtOnce = 1, .pageLimit = testsupport::ShortTimings().pageLimit, .access = platform::PageAccess::Fresh});
  run.Run();
  // Resends of the same address are left out, so the list holds each page's address once, in page
  // order.
  EXPECT_EQ(web.RequestedUrlsWithoutResends(), (std::vector<QString>{"http://scout.test/find?q=red+shoes&from=0",
                                                                     "http://scout.test/find?q=red+shoes&from=20",
                                                                     "http://scout.test/find?q=red+shoes&from=40"}));
}

TEST_F(EnginesWindowTest, DuplicateRemoveAndMoveKeepTheOrderThatIsSaved) {
  QString error;
  // Written before Open, so the window starts from two saved entries with the first one selected.
  ASSERT_TRUE(RankscoutMod::SaveUserEngines(
      file, {{"One", "http://one.test/?q={words}", 10, ""}, {"Two", "http://two.test/?q={words}", 10, "n"}}, false,
      &error));
  Open();
  auto* list = Child<QListWidget>("userList");
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->currentRow(), 0);
  EXPECT_FALSE(Child<QPushButton>("upButton")->isEnabled());

  Click("duplicateButton");  // "One copy" after "One"
  EXPECT_EQ(Child<QLineEdit>("nameBox")->text(), "One copy");
  Click("downButton");       // after "Two"
  list->setCurrentRow(0);
  Click("removeButton");     // "One" goes
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(list->item(0)->text(), "Two");
  // Duplicate gives One, One copy, Two; Down gives One, Two, One copy; removing row 0 leaves these
  // two.
  EXPECT_EQ(list->item(1)->text(), "One copy");

  // A name that clashes keeps the list from being saved until it is mended.
  list->setCurrentRow(1);
  Child<QLineEdit>("nameBox")->selectAll();
  // "two" differs from "Two" only in letter case and still clashes, so names are compared without
  // regard to case; the message quotes the earlier entry's spelling.
  QTest::keyClicks(Child("nameBox"), "two");
  EXPECT_EQ(LabelText("problemLabel"), "the name \"Two\" is taken by an earlier entry");
  EXPECT_FALSE(Child<QPushButton>("saveButton")->isEnabled());
  // "two more" is unique, so Save works again; the copy kept One's address, and Two's fourth field
  // "n" survived the moves.
  QTest::keyClicks(Child("nameBox"), " more");
  Click("saveButton");
  EXPECT_EQ(RankscoutMod::ReadUserEngines(file).engines,
            (std::vector<UserEngine>{{"Two", "http://two.test/?q={words}", 10, "n"},
                                     {"two more", "http://one.test/?q={words}", 10, ""}}));
}

TEST_F(EnginesWindowTest, TryLoadsPageOneAsARunDoesAndSaysWhatItGave) {
  QString error;
  ASSERT_TRUE(RankscoutMod::SaveUserEngines(file, {{"Scout", "http://scout.test/find?q={words}", 10, ""}}, false, &error));
  Open();
  // The sample words stay at the "red shoes" that Open passed in.
  QTest::keyClicks(Child("sampleSiteBox"), "www.site.example");

  web.Serve("scout.test/*", FakeResponse::Page("<h1>Results</h1><ol><li>www.other.example</li><li>WWW.SITE.EXAMPLE</li></ol>"));
  // The page writes the site in upper case and it still counts as found; the text box shows the
  // page's text without tags, one element per line.
  Click("tryButton");
  EXPECT_EQ(LabelText("tryOutcomeLabel"), "Page 1 read");
  EXPECT_EQ(LabelText("trySiteLabel"), "Sample site found on page 1");
  EXPECT_EQ(Child<QPlainTextEdit>("tryTextBox")->toPlainText(), "Results\nwww.other.example\nWWW.SITE.EXAMPLE");
  // {words} becomes red+shoes; the address has no other placeholder, so it has nothing after the
  // words.
  EXPECT_EQ(web.RequestedUrls().back(), "http://scout.test/find?q=red+shoes");

  web.Serve("scout.test/*", FakeResponse::Page("<p>Our systems have detected unusual traffic from your computer "
                                               "network. WWW.SITE.EXAMPLE</p>"));
  // This page names the site as well, but a page that is reported as not read is also reported as
  // not finding the site.
  Click("tryButton");
  EXPECT_EQ(LabelText("tryOutcomeLabel"), "Page 1 not read: blocked: captcha");
  EXPECT_EQ(LabelText("trySiteLabel"), "Sample site not found on page 1");

  web.Serve("scout.test/*", FakeResponse::Status(503, "Service Unavailable", "down"));
  Click("tryButton");
  // A failing status is reported by its HTTP code.
  EXPECT_EQ(LabelText("tryOutcomeLabel"), "Page 1 not read: HTTP 503");
}

TEST_F(EnginesWindowTest, ABadFileIsReportedOnceLeftAsItWasAndKeptBesideTheSavedOne) {
  const QByteArray bad = R"({"engines": [
    {"name": "Good", "address": "http://good.test/?q={words}", "resultsPerPage": 10},
    {"name": "Bad", "address": "gopher://bad.test/{words}", "resultsPerPage": 10}
  ]})";
  // ShowEngines takes no file name, so the bad file is written at the program's own user engines
  // location.
  QDir().mkpath(QFileInfo(platform::UserEnginesFile()).absolutePath());
  testsupport::WriteFile(platform::UserEnginesFile(), bad);

  // Empty words still give the sample words box "red shoes"; entries are counted from 1 in the
  // report, so the gopher entry is entry 2.
  window = dialogs::ShowEngines("", testsupport::ShortTimings());
  ASSERT_EQ(boxes.shown().size(), 1u);
  EXPECT_EQ(boxes.shown()[0].prompt,
            "These engines of yours cannot run and are left out:\n\n" + platform::UserEnginesFile() +
                ", entry 2 \"Bad\": the address must begin with http:// or https://");
  ASSERT_EQ(Child<QListWidget>("userList")->count(), 1);
  EXPECT_EQ(Child<QLineEdit>("sampleWordsBox")->text(), "red shoes");

  // Looking and closing changes nothing.
  Click("closeButton");
  // Closing without saving leaves the bad file exactly as it was written.
  EXPECT_EQ(testsupport::FileContents(platform::UserEnginesFile()), bad);

  window = dialogs::ShowEngines("", testsupport::ShortTimings());
  Click("saveButton");
  // The recorder keeps boxes from both openings, and the first three are all there by now; the
  // note from Save is the third.
  ASSERT_EQ(boxes.shown().size(), 3u);
  const QString prefix = "The earlier file, which could not be read whole, is kept as ";
  ASSERT_TRUE(boxes.shown()[2].prompt.startsWith(prefix)) << boxes.shown()[2].prompt.toStdString();
  // chopped(1) drops the one character that ends the sentence after the kept path.
  const QString kept = boxes.shown()[2].prompt.mid(prefix.size()).chopped(1);
  EXPECT_EQ(testsupport::FileContents(kept), bad);
  // The new file holds only the good entry; the bad one survives only in the kept copy.
  EXPECT_EQ(RankscoutMod::ReadUserEngines(platform::UserEnginesFile()).engines,
            (std::vector<UserEngine>{{"Good", "http://good.test/?q={words}", 10, ""}}));
}

}  // namespace
