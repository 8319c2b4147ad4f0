#pragma once

// The user's persistent cookie store: a cookie jar whose cookies with an expiry
// are kept in files under a folder, one file per domain and path. Session
// cookies live in memory only.

#include <QList>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QString>
#include <QStringList>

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

  bool insertCookie(const QNetworkCookie& cookie) override;
  bool deleteCookie(const QNetworkCookie& cookie) override;

 private:
  void Load();
  void Save(const QString& group) const;
  // "domain/path", the group whose file keeps `cookie`.
  static QString GroupOf(const QNetworkCookie& cookie);
  QString GroupFile(const QString& group) const;
  // The files in the folder that keep cookies.
  QStringList Files() const;

  QString folder_;
};

}  // namespace platform
