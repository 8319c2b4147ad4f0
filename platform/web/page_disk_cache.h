#pragma once

// The loader's disk cache: one plain file per page in a folder, its head the
// cache record Qt keeps for the page, its rest the body as it arrived. While
// pages are purged right after they load, new entries are held in memory
// instead, and serve as the files would.

#include <QAbstractNetworkCache>
#include <QNetworkCacheMetaData>
#include <QString>
#include <QStringList>

#include <map>

namespace platform {

class PageDiskCache : public QAbstractNetworkCache {
 public:
  explicit PageDiskCache(const QString& folder, QObject* parent = nullptr);
  ~PageDiskCache() override;

  QString folder() const { return folder_; }

  // The entry files.
  QStringList EntryFiles() const;

  // From here on new entries are held in memory, not written: for pages that
  // are purged as soon as they end. Calls nest; the last WriteHeldEntries
  // writes what is still held and stores into the folder again.
  void HoldNewEntries() { ++holding_; }
  void WriteHeldEntries();
  // Entries held in memory; none once their pages have been purged.
  qsizetype HeldEntries() const { return qsizetype(held_.size()); }

  QNetworkCacheMetaData metaData(const QUrl& url) override;
  void updateMetaData(const QNetworkCacheMetaData& metaData) override;
  QIODevice* data(const QUrl& url) override;
  bool remove(const QUrl& url) override;
  qint64 cacheSize() const override;
  QIODevice* prepare(const QNetworkCacheMetaData& metaData) override;
  void insert(QIODevice* device) override;
  void clear() override;

  // Drops what is being written for `url`, for a load that ends without
  // finishing the entry; a finished entry stays.
  void DropUnfinished(const QUrl& url);
  // Pages still being written; none once every load has ended.
  qsizetype PendingEntries() const { return qsizetype(preparing_.size()); }

  // The folder is trimmed back, oldest entries first, when it grows past this.
  static constexpr qint64 kMaximumSize = 50 * 1024 * 1024;

 private:
  struct Held {
    QNetworkCacheMetaData meta;
    QByteArray body;
  };

  QString EntryFile(const QUrl& url) const;
  // The record at the head of an entry file; invalid when it is none.
  static QNetworkCacheMetaData EntryMetaData(const QString& file);
  bool Write(const QNetworkCacheMetaData& metaData, const QByteArray& body);
  void Trim();
  static void Drop(QIODevice* device);

  QString folder_;
  std::map<QIODevice*, QNetworkCacheMetaData> preparing_;
  std::map<QUrl, Held> held_;  // by key
  int holding_ = 0;
  qint64 size_ = 0;  // of the files
};

}  // namespace platform
