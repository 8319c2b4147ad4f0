// What the main window asks and says before a search, and where it sends the
// person afterwards: driven with keys and clicks as a person would.
#include "app/main_window.h"
#include "results/frm_results.h"
#include "tests/support/fake_web.h"
#include "tests/support/main_window_controls.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/real_message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using platform::MsgBoxButtons;
using platform::MsgBoxIcon;
using platform::MsgBoxResult;
using testsupport::EngineBox;
using testsupport::SearchWordsBox;
using testsupport::WebSiteBox;

class MainWindowMessages : public ::testing::Test {
 protected:
  MainWindowMessages() {
    window.show();
    window.activateWindow();
  }
  ~MainWindowMessages() override { delete results::LoadedResults(); }

  void SetUp() override { ASSERT_TRUE(QTest::qWaitForWindowActive(&window)); }

  static void Type(QWidget* box, const QString& text) {
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClicks(box, text);
  }
  static void Tick(QWidget* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); }
  // F5 is Find Ranking's key.
  void PressFindRanking() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5); }

  testsupport::ProxyToNowhere noWay;  // a run that starts ends at once
  testsupport::MessageBoxRecorder messages;
  frmMainForm window;
};

struct SiteCase {
  const char* name;
  QString typed;
  QString host;  // empty: no question
};

class SiteTypedAsAnAddress : public MainWindowMessages, public ::testing::WithParamInterface<SiteCase> {};

// Yes looks for the host, No for the site as typed; either way the run starts once.
TEST_P(SiteTypedAsAnAddress, FindRankingAsksOnceWhetherToLookForTheHost) {
  const SiteCase& c = GetParam();
  for (const MsgBoxResult answer : {MsgBoxResult::Yes, MsgBoxResult::No}) {
    delete results::LoadedResults();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    messages.SetNextAnswer(answer);
    // A box with no engine: the run fetches nothing. It stays ticked from the first answer.
    if (!EngineBox(window, 86)->isChecked()) Tick(EngineBox(window, 86));
    SearchWordsBox(window)->clear();
    WebSiteBox(window)->clear();
    Type(SearchWordsBox(window), "red shoes");
    Type(WebSiteBox(window), c.typed);
    const std::size_t before = messages.shown().size();

    PressFindRanking();

    const frmResults* results = results::LoadedResults();
    ASSERT_NE(results, nullptr) << c.name;
    const QString lookedFor = c.host.isEmpty() || answer == MsgBoxResult::No ? c.typed : c.host;
    EXPECT_TRUE(results->PrintHeading().contains(QStringLiteral("web site: %1 \u2014").arg(lookedFor)))
        << c.name << " " << results->PrintHeading().toStdString();
    EXPECT_EQ(WebSiteBox(window)->text(), lookedFor);
    if (c.host.isEmpty()) {
      EXPECT_EQ(messages.shown().size(), before) << c.name;
      break;
    }
    ASSERT_EQ(messages.shown().size(), before + 1) << c.name;
    const auto& asked = messages.shown().back();
    EXPECT_EQ(asked.buttons, MsgBoxButtons::YesNoCancel);
    EXPECT_EQ(asked.icon, MsgBoxIcon::Question);
    EXPECT_TRUE(asked.prompt.contains(c.host)) << asked.prompt.toStdString();
    EXPECT_TRUE(asked.prompt.contains(c.typed)) << asked.prompt.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sites, SiteTypedAsAnAddress,
    ::testing::Values(SiteCase{"scheme_and_slash", "https://www.myshop.com/", "www.myshop.com"},
                      SiteCase{"trailing_slash", "www.myshop.com/", "www.myshop.com"},
                      SiteCase{"path", "myshop.com/shoes/red.html", "myshop.com"},
                      SiteCase{"scheme_only", "http://myshop.com", "myshop.com"},
                      SiteCase{"plain_host", "www.myshop.com", ""},
                      SiteCase{"plain_word", "myshop", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowMessages, CancelReturnsToTheWebSiteBoxAndStartsNothing) {
  messages.SetNextAnswer(MsgBoxResult::Cancel);
  Tick(EngineBox(window, 21));
  Type(SearchWordsBox(window), "red shoes");
  Type(WebSiteBox(window), "https://www.myshop.com/");
  Tick(EngineBox(window, 69));

  PressFindRanking();

  EXPECT_EQ(results::LoadedResults(), nullptr);
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(messages.shown().size(), 1u);
  EXPECT_EQ(WebSiteBox(window)->text(), "https://www.myshop.com/");
  EXPECT_EQ(QApplication::focusWidget(), WebSiteBox(window));
}

// After each message the keys reach the box it names, not the check box clicked last.
TEST_F(MainWindowMessages, AfterAValidationMessageTheFocusIsInTheBoxItNames) {
  // No search words: typing them goes into their box.
  Tick(EngineBox(window, 21));
  PressFindRanking();
  ASSERT_EQ(messages.prompts(), std::vector<QString>{"You must enter search words."});
  QTest::keyClicks(QApplication::focusWidget(), "red shoes");
  EXPECT_EQ(SearchWordsBox(window)->text(), "red shoes");
  EXPECT_TRUE(EngineBox(window, 21)->isChecked());

  // No web site: likewise.
  Tick(EngineBox(window, 33));
  PressFindRanking();
  ASSERT_EQ(messages.prompts().back(), "You must enter website.");
  QTest::keyClicks(QApplication::focusWidget(), "example.com");
  EXPECT_EQ(WebSiteBox(window)->text(), "example.com");
  EXPECT_TRUE(EngineBox(window, 33)->isChecked());

  // No engine: Space ticks the first box.
  Tick(EngineBox(window, 21));
  Tick(EngineBox(window, 33));
  QTest::mouseClick(WebSiteBox(window), Qt::LeftButton);
  PressFindRanking();
  ASSERT_EQ(messages.prompts().back(), "You must select a Search Engine");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  EXPECT_TRUE(EngineBox(window, 0)->isChecked());
  EXPECT_EQ(WebSiteBox(window)->text(), "example.com");

  for (const auto& shown : messages.shown()) EXPECT_EQ(shown.icon, MsgBoxIcon::Warning) << shown.prompt.toStdString();
}

// The box a person sees, not the recorder: it carries the warning's icon.
TEST(MainWindowMessageBox, AValidationMessageShowsTheWarningIcon) {
  frmMainForm window;
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  testsupport::SeenMessageBox shown;
  testsupport::AcceptNextMessageBox(shown);
  QTest::keyClick(SearchWordsBox(window), Qt::Key_F5);
  EXPECT_EQ(shown.text, "You must select a Search Engine");
  EXPECT_EQ(shown.icon, QMessageBox::Warning);
}

}  // namespace
