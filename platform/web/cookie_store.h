#pragma once

// The user's persistent cookie store: a cookie jar whose cookies with an expiry
// are kept in files under a folder, one file per domain and path. Session
// cookies live in memory only, and so do all changes while they are held.

#include <QList>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QString>
#include <QStringList>

#include <set>

namespace platform {

class PersistentCookieJar : public QNetworkCookieJar {
 public:
  // Reads the cookies kept in `folder`; later changes are written there at once.
  explicit PersistentCookieJar(const QString& folder, QObject* parent = nullptr);

  QString folder() const { return folder_; }

  // Every cookie it holds that has not expired.
  QList<QNetworkCookie> Cookies() const;
  // Removes every cookie, from memory and from the folder.
  void Clear();

  // From here on changes stay in memory: for pages that are purged as soon as
  // they end. Calls nest; the last WriteHeldChanges writes what changed
  // meanwhile and is still there.
  void HoldChanges() { ++holding_; }
  void WriteHeldChanges();

  bool insertCookie(const QNetworkCookie& cookie) override;
  bool deleteCookie(const QNetworkCookie& cookie) override;

 private:
  void Load();
  // Writes `group` now, or once the changes are no longer held.
  void Changed(const QString& group);
  void Save(const QString& group) const;
  // "domain/path", the group whose file keeps `cookie`.
  static QString GroupOf(const QNetworkCookie& cookie);
  QString GroupFile(const QString& group) const;
  // The files in the folder that keep cookies.
  QStringList Files() const;

  QString folder_;
  int holding_ = 0;
  std::set<QString> changedGroups_;  // while held
};

}  // namespace platform
