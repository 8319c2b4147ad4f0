#include "platform/process/locations.h"
#include "update/frm_version_update.h"
#include "update/hand_over.h"

#include "platform/ui/window_measures.h"
#include "tests/support/fake_web.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/named_child.h"
#include "tests/support/short_timings.h"
#include "tests/support/start_records.h"
#include "tests/support/test_environment.h"
#include "tests/support/update_server_answers.h"

#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Finds one of the offer's push buttons by object name; the cases use "yesButton" and "noButton".
QPushButton* Button(const frmVersionUpdate& offer, const char* name) {
  return testsupport::NamedChild<QPushButton>(offer, QLatin1String(name));
}

// Expected when every download attempt failed, including a server answer whose outcome is neither
// Verified nor NotVerified; kRefused is expected only for NotVerified.
const QString kNotDownloaded = QStringLiteral(
    "The update could not be downloaded. Rankscout will carry on with the version you have; please try Help, "
    "Update later.");
const QString kRefused = QStringLiteral(
    "The update was refused because it could not be verified as genuine. Rankscout will carry on with the version "
    "you have.");

// A shown stand-in for the main window, a program folder with a blank in its
// name, and a server that is down.
class HandOver : public ::testing::Test {
 protected:
  // First, so it puts the state back after everything else has gone.
  testsupport::ProxyToNowhere serverDown;
  // The updater path is only named here, not created; a case that needs an old updater in the
  // folder plants one itself.
  void SetUp() override {
    folder = testsupport::TestRoot() + QStringLiteral("/program folder");
    QDir().mkpath(folder);
    updater = folder + QStringLiteral("/Updater.exe");
    mainWindow.show();
  }

  // Reads `timings` at the time of the call, so a case that sets `timings` before calling Link, as
  // the Yes case does, hands the new waits to the offer.
  update::MainWindowLink Link() {
    return {&mainWindow, [this] { ++exits; }, folder, timings};
  }

  // The hand-over's own waits only where a test is about them.
  platform::Timings timings = testsupport::ShortTimings();

  QWidget mainWindow;
  QString folder;
  QString updater;
  int exits = 0;
  testsupport::MessageBoxRecorder messages;
};

// All sizes are given in twips and converted by the platform helpers. Equal minimum and maximum
// sizes mean the window cannot be resized.
TEST(VersionUpdateWindow, HasItsCaptionTextButtonsAndRules) {
  frmVersionUpdate offer({});
  EXPECT_EQ(offer.objectName(), "frmVersionUpdate");
  EXPECT_EQ(offer.windowTitle(), "       Rankscout Version Update");
  EXPECT_EQ(offer.size(), platform::TwipsSize(3720, 2145));
  EXPECT_EQ(offer.minimumSize(), offer.maximumSize());
  EXPECT_EQ(offer.windowType(), Qt::Tool);
  EXPECT_FALSE(offer.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  EXPECT_FALSE(offer.isModal());

  const QLabel* text = testsupport::NamedChild<QLabel>(offer, "offerText");
  EXPECT_EQ(text->text(),
            "A new version of Rankscout is available for download.\n"
            "Would you like to update to the new version at this time?");
  EXPECT_EQ(text->geometry(), platform::TwipsRect(240, 360, 3255, 975));
  EXPECT_EQ(Button(offer, "yesButton")->text(), "Yes");
  EXPECT_EQ(Button(offer, "yesButton")->geometry(), platform::TwipsRect(600, 1680, 735, 375));
  EXPECT_EQ(Button(offer, "noButton")->text(), "No");
  EXPECT_EQ(Button(offer, "noButton")->geometry(), platform::TwipsRect(2400, 1680, 735, 375));

  const struct {
    const char* name;
    int height;
    QPalette::ColorRole colour;
  } rules[] = {{"upperRuleLight", 120, QPalette::HighlightedText},
               {"upperRuleDark", 240, QPalette::WindowText},
               {"lowerRuleLight", 1440, QPalette::HighlightedText},
               {"lowerRuleDark", 1560, QPalette::WindowText}};
  // Each rule is a light and dark pair of frames; the light one lies 120 twips above the dark one,
  // once above the text and once above the buttons.
  for (const auto& rule : rules) {
    SCOPED_TRACE(rule.name);
    const QFrame* line = testsupport::NamedChild<QFrame>(offer, QLatin1String(rule.name));
    // Each rule is one pixel high and spans the offer's full width; its fill must match the
    // offer's colour for the given role.
    EXPECT_EQ(line->geometry(), QRect(0, platform::Twips(rule.height), offer.width(), 1));
    EXPECT_EQ(line->palette().color(QPalette::Window), offer.palette().color(rule.colour));
  }
}

// Runs once with the No button and once with the close box. Neither may start an exit, show a
// message or hide the main window.
TEST_F(HandOver, NoAndTheCloseBoxDeclineAndUnloadTheOffer) {
  for (const bool byButton : {true, false}) {
    SCOPED_TRACE(byButton ? "No" : "close box");
    // QPointer becomes null once the offer is deleted, which lets the test see that the offer
    // unloads itself.
    QPointer<frmVersionUpdate> offer = new frmVersionUpdate(Link());
    offer->show();
    if (byButton) Button(*offer, "noButton")->click();
    else offer->close();
    // The null check comes first because the offer may already be gone at this point.
    EXPECT_FALSE(offer && offer->isVisible());
    // Deletion by deleteLater is only posted, so posted deferred deletes must be flushed before
    // the pointer can be null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(offer.isNull());
  }
  EXPECT_EQ(exits, 0);
  EXPECT_TRUE(messages.shown().empty());
  EXPECT_TRUE(mainWindow.isVisible());
  EXPECT_FALSE(QFile::exists(updater));
}

// A newer updater than the one left in the folder by an earlier update, signed.
TEST_F(HandOver, YesStartsTheUpdaterMinimisedAfterTheWaitAndEndsTheProgram) {
  // The program's own waits, so handOverWait is the real pause. The timer fires 1000 ms before
  // that pause ends and records whether the updater had already started or the main window was
  // already hidden.
  timings = {};
  testsupport::PlantStartedProgram(updater);
  const QByteArray newUpdater = testsupport::FileContents(updater) + "a newer updater";
  testsupport::FakeWeb web;
  testsupport::ServeSigned(web, platform::UpdaterAddress(), newUpdater);
  testsupport::ProxyThrough proxy(web);
  QPointer<frmVersionUpdate> offer = new frmVersionUpdate(Link());
  offer->show();
  bool startedTooEarly = true;
  QTimer::singleShot(timings.handOverWait - std::chrono::milliseconds(1000), &mainWindow, [&] {
    startedTooEarly = !testsupport::StartRecords(updater).empty() || !mainWindow.isVisible();
  });

  // The checks that follow assume the whole hand-over has run by the time click returns, so the
  // timer above fires while it waits.
  Button(*offer, "yesButton")->click();

  EXPECT_FALSE(startedTooEarly);
  EXPECT_FALSE(offer && offer->isVisible());
  EXPECT_FALSE(mainWindow.isVisible());
  EXPECT_EQ(exits, 1);
  EXPECT_TRUE(messages.shown().empty());
  EXPECT_EQ(QDir::currentPath(), folder);
  EXPECT_TRUE(platform::UpdaterAddress().endsWith(QStringLiteral("/Updates/rankscout/Updater.exe")));
  // The updater is fetched first and its ".sig" second, each exactly once.
  EXPECT_EQ(web.RequestedUrls(),
            (std::vector<QString>{platform::UpdaterAddress(), platform::UpdaterAddress() + ".sig"}));
  EXPECT_EQ(testsupport::FileContents(updater), newUpdater);
  const auto starts = testsupport::WaitForStartRecords(updater, 1);
  ASSERT_EQ(starts.size(), 1u);
  // The start record must hold style "2" and no arguments.
  EXPECT_EQ(starts[0].style, "2");
  EXPECT_TRUE(starts[0].arguments.isEmpty());
}

// The fixture's server is down, so every attempt fails. A 100 ms ticker counts how often events
// ran while UpdateRankscout blocked.
TEST_F(HandOver, GivesUpAfterBoundedAttemptsWithEventsRunningAndTheProgramGoesOn) {
  int ticks = 0;
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
  ticker.start(100);

  update::UpdateRankscout(Link());

  EXPECT_EQ(messages.prompts(), std::vector<QString>{kNotDownloaded});
  EXPECT_EQ(messages.shown()[0].title, "Rankscout");
  EXPECT_EQ(exits, 0);
  EXPECT_TRUE(mainWindow.isVisible());
  EXPECT_FALSE(QFile::exists(updater));
  // The pauses between attempts let the program's events run.
  const auto pauses = timings.handOverRetryPause * (update::kHandOverAttempts - 1);
  EXPECT_GE(ticks, pauses / std::chrono::milliseconds(100) / 2);
}

// The route first gets a signed working updater, then its program is overridden with a 503, so the
// ".sig" stays served.
TEST_F(HandOver, RetriesWhileTheServerFailsThenStartsTheUpdaterItGot) {
  testsupport::FakeWeb web;
  const QString route = testsupport::RouteOf(platform::UpdaterAddress());
  const QByteArray working = testsupport::FileContents(testsupport::StartedProgramPath());
  testsupport::ServeSigned(web, platform::UpdaterAddress(), working);
  web.Serve(route, testsupport::FakeResponse::Status(503, "Service Unavailable", "busy"));
  // The last attempt gets a working updater.
  web.OnRequest([&](const testsupport::FakeRequest&) {
    if (web.requests().size() == std::size_t(update::kHandOverAttempts))
      web.Serve(route, testsupport::FakeResponse::Page(working, "application/octet-stream"));
  });
  testsupport::ProxyThrough proxy(web);
  int ticks = 0;
  QTimer ticker;
  QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
  ticker.start(100);

  update::UpdateRankscout(Link());

  // kHandOverAttempts requests for the updater, then the signature once, after the download that
  // worked.
  std::vector<QString> expected(update::kHandOverAttempts, platform::UpdaterAddress());
  expected.push_back(platform::UpdaterAddress() + ".sig");
  EXPECT_EQ(web.RequestedUrls(), expected);
  EXPECT_TRUE(messages.shown().empty());
  EXPECT_EQ(exits, 1);
  EXPECT_FALSE(mainWindow.isVisible());
  const auto starts = testsupport::WaitForStartRecords(updater, 1);
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].style, "2");
  // The pauses between attempts and before the start let the program's events run.
  EXPECT_GE(ticks, (timings.handOverWait / std::chrono::milliseconds(100)) / 2);
}

class HandOverAnswers : public HandOver, public ::testing::WithParamInterface<testsupport::UpdateServerAnswer> {};

// An updater from an earlier update is left in the folder each time, beside
// the main program; only the one just downloaded and verified may start.
TEST_P(HandOverAnswers, StartOnlyTheUpdaterJustDownloadedAndVerified) {
  // Whatever the server answers, Rankscout.exe keeps its bytes and permissions; only the
  // hand-over's own updater may change.
  const testsupport::UpdateServerAnswer& answer = GetParam();
  testsupport::PlantStartedProgram(updater);
  const QString program = folder + QStringLiteral("/Rankscout.exe");
  testsupport::WriteFile(program, "the version in use");
  QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                     QFileDevice::ReadGroup | QFileDevice::ExeGroup);
  const QFileDevice::Permissions programPermissions = QFile::permissions(program);
  const QByteArray newUpdater = testsupport::FileContents(updater) + "a newer updater";
  testsupport::FakeWeb web;
  answer.serve(web, platform::UpdaterAddress(), newUpdater);
  testsupport::ProxyThrough proxy(web);

  update::UpdateRankscout(Link());

  EXPECT_EQ(testsupport::FileContents(program), "the version in use");
  EXPECT_EQ(QFile::permissions(program), programPermissions);
  // On a verified download, the planted updater is replaced by the new bytes and started exactly
  // once.
  if (answer.outcome == platform::SignedDownload::Verified) {
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(testsupport::FileContents(updater), newUpdater);
    EXPECT_EQ(testsupport::WaitForStartRecords(updater, 1).size(), 1u);
    return;
  }
  EXPECT_EQ(messages.prompts(), std::vector<QString>{answer.outcome == platform::SignedDownload::NotVerified
                                                         ? kRefused
                                                         : kNotDownloaded});
  EXPECT_EQ(exits, 0);
  EXPECT_TRUE(mainWindow.isVisible());
  // Listing only Rankscout.exe means the old Updater.exe is gone and no partial download is left
  // behind.
  EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("Rankscout.exe")});
  // A 500 ms wait must find no start of any updater.
  EXPECT_TRUE(testsupport::WaitForStartRecords(updater, 1, std::chrono::milliseconds(500)).empty());
  const std::vector<QString> requested = web.RequestedUrls();
  // A failed answer is requested for the updater exactly kHandOverAttempts times, no more and no
  // fewer.
  EXPECT_EQ(std::count(requested.begin(), requested.end(), platform::UpdaterAddress()),
            update::kHandOverAttempts);
}

// Each instance is named after its answer's name.
INSTANTIATE_TEST_SUITE_P(Answers, HandOverAnswers, ::testing::ValuesIn(testsupport::UpdateServerAnswers()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
