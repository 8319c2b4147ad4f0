/*
 * Checks the About window: its fixed size and the twip-measured place, text and font of each
 * control. It also checks its two white and two grey rule lines and that every way out unloads it,
 * so the next ShowAbout builds a new one. Alt+S with no system information program available
 * brings a message and leaves the window loaded. Help > About from the main window shows a single
 * non-modal instance and leaves the main window usable. ShowAbout and LoadedAbout share that one
 * loaded instance, which the fixture deletes after each case. The fixture also restores the
 * application font that UseDialogFont replaced.
 */
#include "app/main_window.h"
#include "dialogs/frm_about.h"
#include "platform/process/program_identity.h"
#include "platform/ui/window_font.h"
#include "platform/ui/window_measures.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/named_child.h"
#include "tests/support/run_events.h"
#include "tests/support/scoped_environment.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>

namespace {

using platform::Twips;
using platform::TwipsRect;
using testsupport::Action;

// Looks a child up by object name; findChild gives nullptr when there is none. Label is also used
// for the icon, which is a QLabel showing a pixmap.
QLabel* Label(const frmAbout& about, const char* name) { return about.findChild<QLabel*>(QLatin1String(name)); }
QPushButton* Button(const frmAbout& about, const char* name) {
  return about.findChild<QPushButton*>(QLatin1String(name));
}

// Shows the window in the program's own dialog font, and leaves no About
// window behind for the next case.
class AboutWindow : public ::testing::Test {
 protected:
  // programFont_ is initialised when the fixture is constructed, before SetUp runs, so it holds
  // the font from before UseDialogFont.
  void SetUp() override { platform::UseDialogFont(); }
  void TearDown() override {
    // Deletes a window still loaded, for example after the Alt+S case; when the case has closed
    // it, LoadedAbout is null and this does nothing.
    delete dialogs::LoadedAbout();
    QApplication::setFont(programFont_);
  }

  // Lets a closed window's deferred deletion happen.
  static void DeleteClosedWindows() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

 private:
  const QFont programFont_ = QApplication::font();
};

TEST_F(AboutWindow, IsAFixedDialogWithItsCaptionControlsAndVersion) {
  frmAbout* about = dialogs::ShowAbout();

  EXPECT_EQ(about->windowTitle(), "About Rankscout");
  // A minimum size equal to the maximum makes the window fixed at 6165 x 4515 twips.
  EXPECT_EQ(about->minimumSize(), platform::TwipsSize(6165, 4515));
  EXPECT_EQ(about->maximumSize(), platform::TwipsSize(6165, 4515));
  EXPECT_EQ(about->windowType(), Qt::Dialog);
  EXPECT_FALSE(about->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  EXPECT_FALSE(about->isModal());

  // A control's expected object name, rectangle in twips and text. A null text means a label's
  // text is not compared, as for the icon and the notice.
  struct Placed {
    const char* name;
    QRect twips;
    QString text;
  };
  // The expected version text is built with the same VersionLabel function from the running
  // program's own numbers.
  const platform::VersionNumbers version = platform::ProgramVersionNumbers();
  const std::vector<Placed> controls = {
      {"iconPicture", {360, 240, 495, 495}, {}},
      {"makerLabel", {1680, 120, 3165, 480}, "Hallvane, LLC"},
      {"productNameLabel", {2160, 600, 1935, 375}, "Rankscout"},
      {"versionLabel", {1050, 1440, 1485, 225}, dialogs::VersionLabel(version.major, version.minor, version.revision)},
      {"noticeLabel", {240, 3240, 3870, 1065}, {}},
      {"okButton", {4680, 3240, 1260, 345}, "OK"},
      {"systemInfoButton", {4680, 3840, 1245, 345}, "&System Info..."},
  };
  for (const Placed& c : controls) {
    SCOPED_TRACE(c.name);
    auto* widget = about->findChild<QWidget*>(QLatin1String(c.name));
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->parentWidget(), about);
    // The geometry is relative to the About window, which the check above confirms is the parent.
    // Each twip value is converted separately, the same way the window's own layout is expected to
    // do it.
    EXPECT_EQ(widget->geometry(), TwipsRect(c.twips.x(), c.twips.y(), c.twips.width(), c.twips.height()));
    if (auto* label = qobject_cast<QLabel*>(widget); label && !c.text.isNull()) {
      EXPECT_EQ(label->text(), c.text);
      // The text must fit its measured place in the font it is shown in.
      EXPECT_LE(label->sizeHint().width(), label->width());
    }
    if (auto* button = qobject_cast<QPushButton*>(widget)) {
      EXPECT_EQ(button->text(), c.text);
    }
  }
  EXPECT_TRUE(Label(*about, "versionLabel")->text().startsWith(QLatin1String("Version ")));
  // The icon label shows a 32 x 32 pixmap.
  EXPECT_EQ(Label(*about, "iconPicture")->pixmap().size(), QSize(32, 32));
}

TEST_F(AboutWindow, NamesAreInBoldArialAndTheNoticeIsBlackAndFits) {
  frmAbout* about = dialogs::ShowAbout();
  const struct {
    QLabel* label;
    double points;
  } names[] = {{Label(*about, "makerLabel"), 18}, {Label(*about, "productNameLabel"), 12}};
  for (const auto& n : names) {
    SCOPED_TRACE(n.label->objectName().toStdString());
    // families().value(0) yields an empty string when the font lists no family, so the comparison
    // fails cleanly instead of reading past the list.
    EXPECT_EQ(n.label->font().families().value(0), "Arial");
    EXPECT_EQ(n.label->font().pointSizeF(), n.points);
    EXPECT_TRUE(n.label->font().bold());
  }
  EXPECT_EQ(Label(*about, "makerLabel")->palette().color(QPalette::WindowText), QColor(Qt::black));

  QLabel* notice = Label(*about, "noticeLabel");
  EXPECT_EQ(notice->palette().color(QPalette::WindowText), QColor(Qt::black));
  EXPECT_TRUE(notice->wordWrap());
  EXPECT_TRUE(notice->text().contains(QLatin1String("Help")));
  EXPECT_TRUE(notice->text().endsWith(QLatin1String("Hallvane, LLC. All rights reserved.")));
  // Wrapped at its own width, the notice needs no more height than the label has.
  EXPECT_LE(notice->heightForWidth(notice->width()), notice->height());
}

TEST_F(AboutWindow, HasTwoWhiteAndTwoGreyLinesAcrossIt) {
  frmAbout* about = dialogs::ShowAbout();
  const struct {
    int top;
    QColor colour;
    int pixels;
  } lines[] = {{1080, Qt::white, 2}, {1200, QColor(128, 128, 128), 1}, {2880, Qt::white, 2},
               {3000, QColor(128, 128, 128), 1}};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    // ruleLine0 to ruleLine3 match the table's entries in order.
    const auto* line = about->findChild<QFrame*>(QStringLiteral("ruleLine%1").arg(i));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->geometry(), QRect(Twips(120), Twips(lines[i].top), Twips(6000) - Twips(120), lines[i].pixels));
    EXPECT_EQ(line->palette().color(QPalette::Window), lines[i].colour);
    // Without auto-filled background the Window colour would not be painted, and the line would
    // not show.
    EXPECT_TRUE(line->autoFillBackground());
  }
}

// One way of closing the window: a name for the test output and a function that performs it.
struct Closing {
  const char* name;
  void (*close)(frmAbout&);
};
void PrintTo(const Closing& c, std::ostream* out) { *out << c.name; }

class AboutClosing : public AboutWindow, public ::testing::WithParamInterface<Closing> {};

TEST_P(AboutClosing, UnloadsTheWindowAndTheNextShowBuildsANewOne) {
  testsupport::MessageBoxRecorder messages;
  // A QPointer becomes null once its window is deleted, which lets the case see the deletion after
  // close.
  QPointer<frmAbout> about = dialogs::ShowAbout();
  ASSERT_TRUE(about->isVisible());
  // OK is the default button, which is what makes Enter close the window in the Enter case.
  EXPECT_TRUE(Button(*about, "okButton")->isDefault());

  GetParam().close(*about);

  // The window is unloaded as soon as it closes, before its deferred deletion has run.
  EXPECT_EQ(dialogs::LoadedAbout(), nullptr);
  DeleteClosedWindows();
  EXPECT_TRUE(about.isNull());
  EXPECT_TRUE(messages.shown().empty());
  frmAbout* again = dialogs::ShowAbout();
  EXPECT_TRUE(again->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    WaysOut, AboutClosing,
    ::testing::Values(Closing{"OK", [](frmAbout& about) { Button(about, "okButton")->click(); }},
                      Closing{"Enter", [](frmAbout& about) { QTest::keyClick(&about, Qt::Key_Return); }},
                      Closing{"Esc", [](frmAbout& about) { QTest::keyClick(&about, Qt::Key_Escape); }},
                      Closing{"CloseBox", [](frmAbout& about) { about.close(); }}),
    [](const ::testing::TestParamInfo<Closing>& info) { return std::string(info.param.name); });

TEST_F(AboutWindow, AltSWithNoSystemInformationProgramSaysItIsUnavailable) {
  // With PATH empty, no system information program can be found on the path.
  testsupport::ScopedEnvironmentVariable emptyPath("PATH", "");
  testsupport::MessageBoxRecorder messages;
  frmAbout* about = dialogs::ShowAbout();
  ASSERT_TRUE(QTest::qWaitForWindowActive(about));
  EXPECT_EQ(QApplication::focusWidget(), Button(*about, "okButton"));

  QTest::keyClick(about, Qt::Key_S, Qt::AltModifier);
  // An access key presses its button after a short animation.
  testsupport::RunEventsUntil([&] { return !messages.shown().empty(); }, QDeadlineTimer(std::chrono::seconds(5)));

  ASSERT_EQ(messages.prompts(), std::vector<QString>{"System Information Is Unavailable At This Time"});
  // The message leaves the same About window loaded.
  EXPECT_EQ(dialogs::LoadedAbout(), about);
}

TEST_F(AboutWindow, HelpAboutShowsOneWindowNotModalWhileTheMainWindowStaysUsable) {
  frmMainForm window;
  window.show();

  Action(window, "aboutAction")->trigger();
  frmAbout* first = dialogs::LoadedAbout();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->isVisible());
  // No modal widget is active, so the About window blocks nothing.
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_TRUE(window.isEnabled());

  Action(window, "aboutAction")->trigger();
  EXPECT_EQ(dialogs::LoadedAbout(), first);
  int shown = 0;
  // Every top-level window is counted, so a second About window made by the second trigger would
  // show up here even if it were not the loaded one.
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (qobject_cast<frmAbout*>(widget) && widget->isVisible()) ++shown;
  EXPECT_EQ(shown, 1);
}

}  // namespace
