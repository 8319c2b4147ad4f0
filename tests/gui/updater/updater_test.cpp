#include "platform/process/locations.h"
#include "updater/frm_splash.h"
#include "updater/updater_module.h"

#include "platform/ui/desktop_identity.h"
#include "platform/ui/window_measures.h"
#include "tests/support/end_program_recorder.h"
#include "tests/support/fake_web.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/short_timings.h"
#include "tests/support/named_child.h"
#include "tests/support/start_records.h"
#include "tests/support/test_environment.h"
#include "tests/support/update_server_answers.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPixmap>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Finds one of the splash's labels by object name.
QLabel* Label(const frmSplash& splash, const char* name) {
  return testsupport::NamedChild<QLabel>(splash, QLatin1String(name));
}

// kGaveUp is expected when no download succeeded; kRefused only when the outcome is NotVerified.
const QString kGaveUp = QStringLiteral(
    "The new version of Rankscout could not be downloaded. Rankscout will restart unchanged.");
const QString kRefused = QStringLiteral(
    "The new version of Rankscout was refused because it could not be verified as genuine. Rankscout will restart "
    "unchanged.");

// A program folder with a blank in its name, holding a working "Rankscout.exe".
class UpdaterFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = testsupport::TestRoot() + QStringLiteral("/program folder");
    program = folder + QStringLiteral("/Rankscout.exe");
    testsupport::PlantStartedProgram(program);
    QFile file(program);
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("the version in use");
    file.close();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                        QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser |
                        QFileDevice::ReadGroup);
    // Bytes and permissions are read back from the file after they are set, so later checks
    // compare against what the file system holds.
    oldBytes = testsupport::FileContents(program);
    oldPermissions = QFile::permissions(program);
  }

  // The folder's files, less the record the started stand-in leaves when it runs.
  QStringList FolderFiles() const {
    QStringList files = QDir(folder).entryList(QDir::Files);
    files.removeIf([](const QString& name) { return name.endsWith(QLatin1String(".started")); });
    return files;
  }

  // Also requires that Rankscout.exe is the only file in the folder, so no download or copy is
  // left over.
  void ExpectOldProgramUntouched() {
    EXPECT_EQ(testsupport::FileContents(program), oldBytes);
    EXPECT_EQ(QFile::permissions(program), oldPermissions);
    EXPECT_EQ(FolderFiles(), QStringList{QStringLiteral("Rankscout.exe")});
  }

  QString folder;
  QString program;
  QByteArray oldBytes;
  QFileDevice::Permissions oldPermissions;
};

// PresentToDesktop comes first because the icon checks below need the application's icon to be
// set.
TEST(Splash, HasItsPictureNoticesAndWindowKind) {
  platform::PresentToDesktop();
  frmSplash splash(testsupport::TestRoot());
  EXPECT_EQ(splash.objectName(), "frmSplash");
  EXPECT_EQ(splash.size(), platform::TwipsSize(7095, 3975));
  EXPECT_EQ(splash.minimumSize(), splash.maximumSize());
  EXPECT_TRUE(splash.windowTitle().isEmpty());
  // The program's icon, as every window of both programs carries it.
  EXPECT_FALSE(QApplication::windowIcon().isNull());
  EXPECT_EQ(splash.windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
  // A tool window has no taskbar button; neither minimise nor maximise is offered.
  EXPECT_EQ(splash.windowType(), Qt::Tool);
  EXPECT_FALSE(splash.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE(splash.windowFlags() & Qt::WindowCloseButtonHint);

  EXPECT_EQ(Label(splash, "splashPicture")->geometry(), platform::TwipsRect(0, 0, 7095, 3975));
  // The picture's own size is 472 by 266 pixels and it is scaled to fill a label that covers the
  // whole splash.
  EXPECT_EQ(Label(splash, "splashPicture")->pixmap().size(), QSize(472, 266));
  EXPECT_TRUE(Label(splash, "splashPicture")->hasScaledContents());

  EXPECT_EQ(Label(splash, "trademarkLabel")->text(), "TM");
  EXPECT_EQ(Label(splash, "trademarkLabel")->geometry(), platform::TwipsRect(840, 240, 255, 135));
  EXPECT_EQ(Label(splash, "trademarkLabel")->font().family(), "Small Fonts");
  EXPECT_DOUBLE_EQ(Label(splash, "trademarkLabel")->font().pointSizeF(), 5.25);

  const struct {
    QLabel* label;
    QRect place;
  } notices[] = {{Label(splash, "copyrightLabel"), platform::TwipsRect(5520, 2280, 1455, 255)},
                 {Label(splash, "makerLabel"), platform::TwipsRect(5520, 2520, 1455, 255)},
                 {Label(splash, "copyingNoticeLabel"), platform::TwipsRect(1560, 3360, 3735, 435)}};
  // All three notices share bold Arial at 8.25 points and must not be empty.
  for (const auto& notice : notices) {
    SCOPED_TRACE(notice.label->objectName().toStdString());
    EXPECT_EQ(notice.label->geometry(), notice.place);
    EXPECT_FALSE(notice.label->text().isEmpty());
    EXPECT_EQ(notice.label->font().families().value(0), "Arial");
    EXPECT_TRUE(notice.label->font().bold());
    EXPECT_DOUBLE_EQ(notice.label->font().pointSizeF(), 8.25);
  }
  EXPECT_TRUE(Label(splash, "copyrightLabel")->text().contains(QStringLiteral("20")));
}

// Compares the rendered splash with the picture label rendered alone, inside the maker notice's
// rectangle.
TEST(Splash, NoticesStandInWhiteOnThePicture) {
  frmSplash splash(testsupport::TestRoot());
  const QImage shown = splash.grab().toImage();
  const QImage picture = Label(splash, "splashPicture")->grab().toImage();
  const QRect place = Label(splash, "makerLabel")->geometry();
  int white = 0;
  int picturePixels = 0;
  for (int y = place.top(); y <= place.bottom(); ++y) {
    for (int x = place.left(); x <= place.right(); ++x) {
      const QColor c = shown.pixelColor(x, y);
      // Near-white pixels (lightness above 240) are taken as the notice's text.
      if (c.lightness() > 240) ++white;
      if (c == picture.pixelColor(x, y)) ++picturePixels;
    }
  }
  EXPECT_GT(white, 20);  // the text itself
  // More than half the pixels must match the bare picture, so the label paints no background of
  // its own. For example, a 100 by 17 rectangle needs 851 of its 1700 pixels to match.
  EXPECT_GT(picturePixels, place.width() * place.height() / 2);  // no background of its own
}

// With the updater's own waits: the pause before it downloads and between its attempts.
TEST_F(UpdaterFolder, ADeadServerLeavesTheProgramAloneTellsTheUserAndStartsItAgain) {
  testsupport::ProxyToNowhere serverDown;
  testsupport::MessageBoxRecorder messages;
  testsupport::EndProgramRecorder ending;
  frmSplash splash(folder);

  EXPECT_THROW(splash.UpdateAndRestart(), testsupport::ProgramEnded);

  EXPECT_EQ(messages.prompts(), std::vector<QString>{kGaveUp});
  EXPECT_EQ(messages.shown()[0].title, "Rankscout");
  EXPECT_EQ(QDir::currentPath(), folder);
  ExpectOldProgramUntouched();
  const auto starts = testsupport::WaitForStartRecords(program, 1);
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].style, "2");
  EXPECT_TRUE(starts[0].arguments.isEmpty());
  // The program restarts with style "2", no arguments, and the program folder as its working
  // folder.
  EXPECT_EQ(starts[0].workingFolder, folder);
}

class UpdaterDownload : public UpdaterFolder, public ::testing::WithParamInterface<testsupport::UpdateServerAnswer> {};

TEST_P(UpdaterDownload, ReplacesTheProgramOnlyWithAWholeDownloadThatVerifies) {
  const testsupport::UpdateServerAnswer& answer = GetParam();
  // A program that runs, big enough to arrive in many pieces.
  const QByteArray newProgram =
      testsupport::FileContents(testsupport::StartedProgramPath()) + QByteArray("the new version ").repeated(4096);
  testsupport::FakeWeb web;
  answer.serve(web, platform::MainProgramAddress(), newProgram);
  testsupport::ProxyThrough proxy(web);
  testsupport::MessageBoxRecorder messages;
  testsupport::EndProgramRecorder ending;
  frmSplash splash(folder, testsupport::ShortTimings());

  EXPECT_THROW(splash.UpdateAndRestart(), testsupport::ProgramEnded);

  const std::vector<QString> requested = web.RequestedUrls();
  const auto programRequests = std::count(requested.begin(), requested.end(), platform::MainProgramAddress());
  // A verified download replaces the bytes but keeps the old permissions, leaves no other file and
  // fetches the program once.
  if (answer.outcome == platform::SignedDownload::Verified) {
    EXPECT_EQ(messages.prompts(),
              std::vector<QString>{QStringLiteral("Updates were successful. Rankscout will restart.")});
    EXPECT_EQ(testsupport::FileContents(program), newProgram);
    EXPECT_EQ(QFile::permissions(program), oldPermissions);
    EXPECT_EQ(FolderFiles(), QStringList{QStringLiteral("Rankscout.exe")});
    EXPECT_EQ(programRequests, 1);
  } else {
    EXPECT_EQ(messages.prompts(), std::vector<QString>{answer.outcome == platform::SignedDownload::NotVerified
                                                           ? kRefused
                                                           : kGaveUp});
    ExpectOldProgramUntouched();
    // A failed answer is requested exactly kAttempts times, and the old program is left as it was.
    EXPECT_EQ(programRequests, frmSplash::kAttempts);
  }
  // Either way the program in the folder is started again, minimised.
  const auto starts = testsupport::WaitForStartRecords(program, 1);
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].style, "2");
}

INSTANTIATE_TEST_SUITE_P(Answers, UpdaterDownload, ::testing::ValuesIn(testsupport::UpdateServerAnswers()),
                         [](const auto& info) { return std::string(info.param.name); });

// EXPECT_EXIT runs its block in a child process; closing the splash 300 ms into its wait must end
// that child with code 0. The parent then finds the program unchanged and no start within 500 ms.
TEST_F(UpdaterFolder, ClosingTheSplashDuringTheWaitEndsTheUpdaterBeforeAnything) {
  testsupport::ProxyToNowhere serverDown;
  EXPECT_EXIT(
      {
        frmSplash splash(folder);
        QTimer::singleShot(300, &splash, &QWidget::close);
        splash.UpdateAndRestart();
      },
      ::testing::ExitedWithCode(0), "");
  ExpectOldProgramUntouched();
  EXPECT_TRUE(testsupport::WaitForStartRecords(program, 1, std::chrono::milliseconds(500)).empty());
}

}  // namespace
