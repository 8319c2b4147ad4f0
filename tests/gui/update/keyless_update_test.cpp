// Both programs as a build without an update key has them: they still say
// when the update page names another version, but never offer, download,
// start or install an update.

#include "platform/process/locations.h"
#include "platform/web/update_key.h"
#include "update/hand_over.h"
#include "update/update_check.h"
#include "updater/frm_splash.h"

#include "tests/support/end_program_recorder.h"
#include "tests/support/fake_web.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/short_timings.h"
#include "tests/support/offer_answer.h"
#include "tests/support/start_records.h"
#include "tests/support/test_environment.h"
#include "tests/support/update_server_answers.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using testsupport::FakeResponse;
using testsupport::RouteOf;

// A server that would hand out anything: a newer version, an updater and a
// main program (the started-program stand-in), each with some signature.
class KeylessBuild : public ::testing::Test {
 protected:
  void SetUp() override {
    // Precondition: the build's update key must be empty, otherwise the fixture stops here.
    ASSERT_TRUE(platform::UpdatePublicKey().isEmpty());
    folder = testsupport::EnterProgramFolder(QStringLiteral("program folder"));
    // The served downloads and both planted programs share these bytes, so any change or
    // replacement shows as a difference.
    const QByteArray program = testsupport::FileContents(testsupport::StartedProgramPath());
    web.Serve(RouteOf(platform::UpdatePageAddress()), FakeResponse::Page("<p>Version: 2.2.4</p>"));
    for (const QString& address : {platform::UpdaterAddress(), platform::MainProgramAddress()}) {
      web.Serve(RouteOf(address), FakeResponse::Page(program, "application/octet-stream"));
      // Each download also has a .sig file of 88 A characters and a newline, so the server offers
      // everything a download would ask for.
      web.Serve(RouteOf(address) + ".sig", FakeResponse::Page(QByteArray(88, 'A') + '\n', "text/plain"));
    }
    testsupport::PlantStartedProgram(folder + QStringLiteral("/Updater.exe"));
    testsupport::PlantStartedProgram(folder + QStringLiteral("/Rankscout.exe"));
    mainWindow.show();
  }

  void ExpectNothingStartedOrChanged() {
    for (const char* name : {"Updater.exe", "Rankscout.exe"}) {
      SCOPED_TRACE(name);
      // Each program in the folder must still equal the bytes it was planted with and must have no
      // record of being started.
      EXPECT_EQ(testsupport::FileContents(folder + QLatin1Char('/') + QLatin1String(name)),
                testsupport::FileContents(testsupport::StartedProgramPath()));
      EXPECT_TRUE(testsupport::StartRecords(folder + QLatin1Char('/') + QLatin1String(name)).empty());
    }
  }

  testsupport::FakeWeb web;
  testsupport::ProxyThrough proxy{web};
  testsupport::MessageBoxRecorder messages;
  QWidget mainWindow;
  QString folder;
  // Counts calls to the exit callback handed to the update code.
  int exits = 0;
};

TEST_F(KeylessBuild, TheCheckSaysAnotherVersionIsThereButOffersNothing) {
  testsupport::OfferAnswerer person;

  // The check still reads the update page and reports the newer version in its text.
  EXPECT_EQ(update::RunUpdateCheck({&mainWindow, [this] { ++exits; }, folder, testsupport::ShortTimings()}, update::UpdateSource::UpdateServer).text,
            "Rankscout 2.2.4 is available.");

  // No offer was answered, because none was shown.
  EXPECT_EQ(person.answered(), 0);
  EXPECT_TRUE(messages.shown().empty());
  // Only the update page was fetched: no updater, program or signature was downloaded.
  EXPECT_EQ(web.RequestedUrls(), std::vector<QString>{platform::UpdatePageAddress()});
  ExpectNothingStartedOrChanged();
}

TEST_F(KeylessBuild, TheHandOverAsksForNothingAndStartsNothing) {
  // Handing over to the updater shows only the refusal message, calls no exit and makes no
  // request.
  update::UpdateRankscout({&mainWindow, [this] { ++exits; }, folder, testsupport::ShortTimings()});

  EXPECT_EQ(messages.prompts(), std::vector<QString>{update::kUpdaterRefused});
  EXPECT_EQ(exits, 0);
  EXPECT_TRUE(web.requests().empty());
  // The updater left in the folder is not started either.
  ExpectNothingStartedOrChanged();
}

TEST_F(KeylessBuild, TheUpdaterAsksForNothingAndStartsTheProgramUnchanged) {
  testsupport::EndProgramRecorder ending;
  frmSplash splash(folder);

  // UpdateAndRestart ends the program, which shows here as a thrown ProgramEnded.
  EXPECT_THROW(splash.UpdateAndRestart(), testsupport::ProgramEnded);

  EXPECT_EQ(messages.prompts(), std::vector<QString>{frmSplash::kRefused});
  EXPECT_TRUE(web.requests().empty());
  EXPECT_EQ(testsupport::FileContents(folder + "/Rankscout.exe"),
            testsupport::FileContents(testsupport::StartedProgramPath()));
  // The unchanged main program is started exactly once, and WaitForStartRecords waits for that one
  // start record.
  EXPECT_EQ(testsupport::WaitForStartRecords(folder + "/Rankscout.exe", 1).size(), 1u);
}

}  // namespace
