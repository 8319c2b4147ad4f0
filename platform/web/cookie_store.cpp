/*
 * Persists the jar's cookies in files, one per domain-and-path group, named by the SHA-1 of the
 * group, one cookie per line. The constructor loads every unexpired cookie. Each successful insert
 * or delete rewrites its group's file at once; between HoldChanges and the last WriteHeldChanges
 * it only records the group. A save rebuilds the file from the jar's unexpired, non-session
 * cookies and removes it when none remain.
 */
#include "platform/web/cookie_store.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSaveFile>

#include <utility>

namespace platform {
namespace {

// One cookie per line: name, value, domain, path, expiry (ms since the epoch),
// flags; name and value in base64.
QByteArray CookieLine(const QNetworkCookie& c) {
  QByteArray flags;
  if (c.isSecure()) flags += 's';
  if (c.isHttpOnly()) flags += 'h';
  // Name and value are base64, so a tab or newline inside them cannot split the fields or the
  // line.
  return c.name().toBase64() + '\t' + c.value().toBase64() + '\t' + c.domain().toUtf8() + '\t' +
         c.path().toUtf8() + '\t' + QByteArray::number(c.expirationDate().toMSecsSinceEpoch()) +
         '\t' + flags + '\n';
}

bool ParseCookieLine(QByteArray line, QNetworkCookie* cookie) {
  while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
  const QList<QByteArray> f = line.split('\t');
  if (f.size() != 6) return false;
  cookie->setName(QByteArray::fromBase64(f[0]));
  cookie->setValue(QByteArray::fromBase64(f[1]));
  cookie->setDomain(QString::fromUtf8(f[2]));
  cookie->setPath(QString::fromUtf8(f[3]));
  // An expiry field that is not a number gives 0, the epoch, so Load drops that cookie as expired.
  cookie->setExpirationDate(QDateTime::fromMSecsSinceEpoch(f[4].toLongLong(), Qt::UTC));
  cookie->setSecure(f[5].contains('s'));
  cookie->setHttpOnly(f[5].contains('h'));
  return !cookie->name().isEmpty();
}

bool Expired(const QNetworkCookie& c, const QDateTime& now) {
  // A session cookie has no expiry date and is never expired here; a cookie expiring exactly now
  // is.
  return !c.isSessionCookie() && c.expirationDate() <= now;
}

}  // namespace

PersistentCookieJar::PersistentCookieJar(const QString& folder, QObject* parent)
    : QNetworkCookieJar(parent), folder_(folder) {
  QDir().mkpath(folder_);
  Load();
}

QString PersistentCookieJar::GroupOf(const QNetworkCookie& cookie) {
  QString domain = cookie.domain();
  // ".example.com" with path "" gives "example.com/", the same group as "example.com" with "/", so
  // both forms share one file.
  if (domain.startsWith(QLatin1Char('.'))) domain.remove(0, 1);
  const QString path = cookie.path().isEmpty() ? QStringLiteral("/") : cookie.path();
  return domain + (path.startsWith(QLatin1Char('/')) ? path : QLatin1Char('/') + path);
}

QString PersistentCookieJar::GroupFile(const QString& group) const {
  return folder_ + QLatin1Char('/') +
         QString::fromLatin1(
             QCryptographicHash::hash(group.toUtf8(), QCryptographicHash::Sha1).toHex()) +
         QStringLiteral(".cookies");
}

QList<QNetworkCookie> PersistentCookieJar::Cookies() const {
  QList<QNetworkCookie> live = allCookies();
  const QDateTime now = QDateTime::currentDateTimeUtc();
  live.removeIf([&](const QNetworkCookie& c) { return Expired(c, now); });
  return live;
}

void PersistentCookieJar::Clear() {
  setAllCookies({});
  changedGroups_.clear();
  for (const QString& file : Files()) QFile::remove(file);
}

void PersistentCookieJar::WriteHeldChanges() {
  // With nothing held this does nothing; at a hold depth of 2, the first call only lowers it to 1
  // and the second writes.
  if (holding_ == 0 || --holding_ > 0) return;
  for (const QString& group : std::exchange(changedGroups_, {})) Save(group);
}

// Listed without a name filter: a filter is a regular expression per name,
// and this runs for every purge.
QStringList PersistentCookieJar::Files() const {
  QStringList files;
  for (QDirIterator it(folder_, QDir::Files); it.hasNext();) {
    const QString file = it.next();
    if (file.endsWith(QLatin1String(".cookies"))) files << file;
  }
  return files;
}

bool PersistentCookieJar::insertCookie(const QNetworkCookie& cookie) {
  if (!QNetworkCookieJar::insertCookie(cookie)) return false;
  Changed(GroupOf(cookie));
  return true;
}

bool PersistentCookieJar::deleteCookie(const QNetworkCookie& cookie) {
  if (!QNetworkCookieJar::deleteCookie(cookie)) return false;
  Changed(GroupOf(cookie));
  return true;
}

void PersistentCookieJar::Changed(const QString& group) {
  if (holding_ > 0) changedGroups_.insert(group);
  else Save(group);
}

void PersistentCookieJar::Load() {
  QList<QNetworkCookie> cookies;
  const QDateTime now = QDateTime::currentDateTimeUtc();
  for (const QString& path : Files()) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) continue;
    while (!file.atEnd()) {
      QNetworkCookie cookie;
      if (ParseCookieLine(file.readLine(), &cookie) && !Expired(cookie, now)) cookies << cookie;
    }
  }
  // setAllCookies fills the jar without going through insertCookie, so loading writes no files.
  setAllCookies(cookies);
}

void PersistentCookieJar::Save(const QString& group) const {
  QByteArray content;
  for (const QNetworkCookie& c : Cookies())
    if (!c.isSessionCookie() && GroupOf(c) == group) content += CookieLine(c);
  const QString path = GroupFile(group);
  if (content.isEmpty()) {
    QFile::remove(path);
    return;
  }
  // QSaveFile writes to a temporary file and replaces the old one only on commit, so a failed
  // write leaves the previous file in place.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return;
  file.write(content);
  file.commit();
}

}  // namespace platform
