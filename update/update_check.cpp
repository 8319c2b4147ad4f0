#include "update/update_check.h"

#include "update/frm_version_update.h"

#include "platform/process/event_wait.h"
#include "platform/process/locations.h"
#include "platform/process/program_identity.h"
#include "platform/web/html_document.h"
#include "platform/web/http_status.h"
#include "platform/web/update_key.h"
#include "search/page_retrieval.h"
#include "platform/web/network_access.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>

namespace update {
namespace {

// The start of every version line.
const QString kVersionPrefix = QStringLiteral("Version: ");

// Readable and writable by its owner, so the next download can replace it.
void ClearAttributes(const QString& fileName) {
  if (!QFile::exists(fileName)) return;
  QFile::setPermissions(fileName, QFile::permissions(fileName) | QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                      QFileDevice::ReadUser | QFileDevice::WriteUser);
}

// What the update server answered: the HTTP status (0 when none came) and the page's text.
struct UpdatePage {
  int status = 0;
  QString text;
};

UpdatePage LoadUpdatePage(const QString& dumpFile, std::chrono::milliseconds limit) {
  platform::HtmlDocument blank;
  auto page = blank.createDocumentFromUrl(platform::UpdatePageAddress(), QString());
  QElapsedTimer started;
  started.start();
  RankscoutMod::WaitForPageDocument(*page, started, limit);
  UpdatePage answer{page->loadStatus().httpStatus, page->documentElement().innerText()};
  RankscoutMod::SavePageText(dumpFile, answer.text);
  page.reset();
  return answer;
}

// A gateway's 502 or 504 says that it could not reach the update server either.
bool ServerAnswered(int status) { return status != 0 && status != 502 && status != 504; }

// "Version: " and three whole numbers joined by ".", no longer than a field may be.
bool IsVersionLine(const QString& field) {
  static const QRegularExpression numbers(QStringLiteral("^[0-9]+\\.[0-9]+\\.[0-9]+$"));
  return field.size() <= kLongestVersionField && field.startsWith(kVersionPrefix) &&
         numbers.match(field.mid(kVersionPrefix.size())).hasMatch();
}

// "Rankscout 2.2.4 is available." and the like.
QString AboutVersion(const QString& version, const QString& state) {
  return platform::ProgramTitle() + QLatin1Char(' ') + version + QLatin1Char(' ') + state;
}

// Keeps the offer shown until it is answered or closed.
void OfferUpdate(const MainWindowLink& mainWindow) {
  QPointer<frmVersionUpdate> offer = new frmVersionUpdate(mainWindow);
  offer->show();
  while (offer && offer->isVisible()) {
    offer->show();
    platform::WaitForNextEvent(QDeadlineTimer(QDeadlineTimer::Forever));
  }
}

}  // namespace

QString OwnVersionLine() {
  return kVersionPrefix + platform::ProgramVersion();
}

QString FirstField(const QString& text) {
  qsizetype start = 0;
  while (start < text.size() && (text[start] == QLatin1Char(' ') || text[start] == QLatin1Char('\t'))) ++start;
  qsizetype end = start;
  while (end < text.size() && text[end] != QLatin1Char(',') && text[end] != QLatin1Char('\n') &&
         text[end] != QLatin1Char('\r'))
    ++end;
  return text.mid(start, end - start);
}

UpdateCheckOutcome RunUpdateCheck(const MainWindowLink& mainWindow, UpdateSource source) {
  using Found = UpdateCheckOutcome::Found;
  if (source == UpdateSource::SystemPackages) return {Found::FromSystemPackages, kUpdatesFromSystemPackages};
  const QString ownLine = OwnVersionLine();
  ClearAttributes(platform::UpdaterFileName());
  const QString dumpFile = platform::PageDumpFileName();
  QFile::remove(dumpFile);

  // The field comes from the text itself, so a folder that takes no dump
  // still gets its answer; the dump is written and removed all the same.
  const UpdatePage page = LoadUpdatePage(dumpFile, mainWindow.timings.updatePageLimit);
  const QString field = FirstField(page.text);
  QFile::remove(dumpFile);
  // The next check asks the server again, whatever this one found.
  platform::EmptyCacheAndCookies();

  if (!ServerAnswered(page.status)) return {Found::CouldNotCheck, kServerUnreachable};
  // Only a version line in a 2xx answer counts: an error page, a proxy's page
  // or an empty one names no version, whatever its text says.
  if (!platform::IsSuccessStatus(page.status) || !IsVersionLine(field)) return {Found::CouldNotCheck, kNoVersionNamed};
  const QString version = field.mid(kVersionPrefix.size());
  if (field == ownLine) return {Found::UpToDate, AboutVersion(version, QStringLiteral("is up to date."))};
  // A build without an update key could verify nothing it downloaded, so it offers nothing.
  const bool offered = !platform::UpdatePublicKey().isEmpty();
  if (offered) OfferUpdate(mainWindow);
  return {Found::NewerVersion, AboutVersion(version, QStringLiteral("is available.")), offered};
}

}  // namespace update
