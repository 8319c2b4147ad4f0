#include "update/update_check.h"

#include "update/frm_version_update.h"

#include "platform/process/event_wait.h"
#include "platform/process/locations.h"
#include "platform/process/program_identity.h"
#include "platform/web/html_document.h"
#include "search/page_retrieval.h"
#include "search/search_state.h"
#include "search/url_cache_purge.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>

namespace update {
namespace {

// Readable and writable by its owner, so the next download can replace it.
void ClearAttributes(const QString& fileName) {
  if (!QFile::exists(fileName)) return;
  QFile::setPermissions(fileName, QFile::permissions(fileName) | QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                      QFileDevice::ReadUser | QFileDevice::WriteUser);
}

// The update page's text; empty when it cannot be reached.
QString LoadUpdatePage() {
  using namespace RankscoutMod;
  PageUrl = platform::UpdatePageAddress();
  platform::HtmlDocument blank;
  auto page = blank.createDocumentFromUrl(PageUrl, QString());
  QElapsedTimer started;
  started.start();
  WaitForPageDocument(*page, started, kUpdatePageLimit);
  const QString text = page->documentElement().innerText();
  SavePageText(TempFileName, text);
  page.reset();
  return text;
}

bool NamesAnotherVersion(const QString& field, const QString& ownLine) {
  return !field.isEmpty() && field.size() <= kLongestVersionField && field != ownLine;
}

// Keeps the offer shown until it is answered or closed.
void OfferUpdate(const MainWindowLink& mainWindow) {
  QPointer<frmVersionUpdate> offer = new frmVersionUpdate(mainWindow);
  offer->Form_Load();
  offer->show();
  while (offer && offer->isVisible()) {
    offer->show();
    platform::WaitForNextEvent(QDeadlineTimer(QDeadlineTimer::Forever));
  }
}

}  // namespace

QString OwnVersionLine() {
  return QStringLiteral("Version: ") + platform::ProgramVersion();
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

void RunUpdateCheck(const MainWindowLink& mainWindow) {
  using RankscoutMod::TempFileName;
  const QString ownLine = OwnVersionLine();
  ClearAttributes(platform::UpdaterFileName());
  TempFileName = platform::PageDumpFileName();
  QFile::remove(TempFileName);

  // The field comes from the text itself, so a folder that takes no dump
  // still gets its answer; the dump is written and removed all the same.
  const QString field = FirstField(LoadUpdatePage());
  QFile::remove(TempFileName);

  if (!NamesAnotherVersion(field, ownLine)) return;
  RankscoutMod::PurgeUrlCache();
  OfferUpdate(mainWindow);
}

}  // namespace update
