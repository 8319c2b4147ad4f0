/*
 * Serves Qt's network cache from a folder with one file per URL key, named by the SHA-1 hex of the
 * key; each file holds the magic number, the serialized metadata, then the body. A reply's write
 * goes through prepare, which hands out an in-memory QBuffer tracked in preparing_, and then
 * insert, which writes the file and trims the folder, or keeps the entry in held_ while holding_
 * is above zero. metaData, data, updateMetaData, remove and cacheSize look in held_ before the
 * files. size_ is read from the folder at construction, moved by Write and remove, and recounted
 * in Trim.
 */
#include "platform/web/page_disk_cache.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDataStream>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <utility>

namespace platform {
namespace {

constexpr quint32 kMagic = 0x52534331;  // "RSC1"
constexpr auto kStreamVersion = QDataStream::Qt_6_4;
const QString kSuffix = QStringLiteral(".page");

// The fragment is dropped, so "page#a" and "page#b" share one entry; every lookup and every stored
// URL goes through this.
QUrl Key(const QUrl& url) { return url.adjusted(QUrl::RemoveFragment); }

// Reads the head of an open entry file; the file is left at the body.
QNetworkCacheMetaData ReadHead(QFile& file) {
  QDataStream in(&file);
  in.setVersion(kStreamVersion);
  quint32 magic = 0;
  in >> magic;
  // A file without the magic number, or with a head the stream cannot read, gives invalid
  // metadata, which callers take as no entry.
  if (magic != kMagic) return {};
  QNetworkCacheMetaData meta;
  in >> meta;
  return in.status() == QDataStream::Ok ? meta : QNetworkCacheMetaData();
}

// Only files with the suffix are counted; anything else in the folder is ignored.
qint64 FolderSize(const QString& folder) {
  qint64 size = 0;
  for (const QFileInfo& info : QDir(folder).entryInfoList({QLatin1Char('*') + kSuffix}, QDir::Files))
    size += info.size();
  return size;
}

}  // namespace

PageDiskCache::PageDiskCache(const QString& folder, QObject* parent)
    : QAbstractNetworkCache(parent), folder_(folder) {
  QDir().mkpath(folder_);
  // Entries left by earlier runs count toward the size limit from the start.
  size_ = FolderSize(folder_);
}

PageDiskCache::~PageDiskCache() {
  for (const auto& [device, meta] : preparing_) Drop(device);
}

// Closed before it goes: the reply that writes into it lets go of it when it
// closes, and would write into freed memory otherwise.
void PageDiskCache::Drop(QIODevice* device) {
  device->close();
  delete device;
}

QString PageDiskCache::EntryFile(const QUrl& url) const {
  // Two URLs hashing alike would share one file, which is why metaData and data compare the stored
  // URL with the key.
  const QByteArray hash =
      QCryptographicHash::hash(Key(url).toEncoded(), QCryptographicHash::Sha1).toHex();
  return folder_ + QLatin1Char('/') + QString::fromLatin1(hash) + kSuffix;
}

// Listed without a name filter: a filter is a regular expression per name,
// and this runs for every purge.
QStringList PageDiskCache::EntryFiles() const {
  QStringList files;
  for (QDirIterator it(folder_, QDir::Files); it.hasNext();) {
    const QString file = it.next();
    if (file.endsWith(kSuffix)) files << file;
  }
  return files;
}

QNetworkCacheMetaData PageDiskCache::EntryMetaData(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return ReadHead(f);
}

QNetworkCacheMetaData PageDiskCache::metaData(const QUrl& url) {
  if (const auto it = held_.find(Key(url)); it != held_.end()) return it->second.meta;
  const QNetworkCacheMetaData meta = EntryMetaData(EntryFile(url));
  // A file whose stored URL is another key, or whose head is unreadable, counts as no entry.
  return meta.url() == Key(url) ? meta : QNetworkCacheMetaData();
}

void PageDiskCache::updateMetaData(const QNetworkCacheMetaData& metaData) {
  if (const auto it = held_.find(Key(metaData.url())); it != held_.end()) {
    it->second.meta = metaData;
    // The map's key is written back, so the stored URL stays without a fragment.
    it->second.meta.setUrl(it->first);
    return;
  }
  QFile file(EntryFile(metaData.url()));
  // Only an existing, readable entry is rewritten; this never creates one, and the whole file is
  // rewritten because the new head may differ in length.
  if (!file.open(QIODevice::ReadOnly) || !ReadHead(file).isValid()) return;
  const QByteArray body = file.readAll();
  file.close();
  QNetworkCacheMetaData meta = metaData;
  meta.setUrl(Key(metaData.url()));
  Write(meta, body);
}

QIODevice* PageDiskCache::data(const QUrl& url) {
  QByteArray body;
  if (const auto it = held_.find(Key(url)); it != held_.end()) {
    body = it->second.body;
  } else {
    QFile file(EntryFile(url));
    // ReadHead leaves the file at the body, so readAll takes the body alone.
    if (!file.open(QIODevice::ReadOnly) || ReadHead(file).url() != Key(url)) return nullptr;
    body = file.readAll();
  }
  auto* buffer = new QBuffer;
  buffer->setData(body);
  buffer->open(QIODevice::ReadOnly);
  return buffer;
}

void PageDiskCache::DropUnfinished(const QUrl& url) {
  // Every unfinished buffer for the key is dropped, since one URL may have several loads writing
  // at once.
  for (auto it = preparing_.begin(); it != preparing_.end();) {
    if (it->second.url() == Key(url)) {
      Drop(it->first);
      it = preparing_.erase(it);
    } else {
      ++it;
    }
  }
}

bool PageDiskCache::remove(const QUrl& url) {
  // A page still being written is dropped with it.
  DropUnfinished(url);
  // True when either a held entry or the file went.
  const bool wasHeld = held_.erase(Key(url)) > 0;
  const QString file = EntryFile(url);
  const qint64 fileSize = QFileInfo(file).size();
  if (!QFile::remove(file)) return wasHeld;
  // Clamped at zero in case size_ counted less than the file held.
  size_ = std::max<qint64>(0, size_ - fileSize);
  return true;
}

qint64 PageDiskCache::cacheSize() const {
  qint64 size = size_;
  // Held bodies count as well, though their heads do not.
  for (const auto& [key, entry] : held_) size += entry.body.size();
  return size;
}

QIODevice* PageDiskCache::prepare(const QNetworkCacheMetaData& metaData) {
  // A null device tells Qt not to store the reply.
  if (!metaData.isValid() || !metaData.url().isValid() || !metaData.saveToDisk()) return nullptr;
  auto* buffer = new QBuffer;
  buffer->open(QIODevice::ReadWrite);
  QNetworkCacheMetaData meta = metaData;
  meta.setUrl(Key(metaData.url()));
  preparing_[buffer] = meta;
  return buffer;
}

void PageDiskCache::insert(QIODevice* device) {
  const auto it = preparing_.find(device);
  // A device not handed out by prepare, or already dropped by remove or DropUnfinished, is
  // ignored.
  if (it == preparing_.end()) return;
  const QNetworkCacheMetaData meta = it->second;
  preparing_.erase(it);
  // The cast holds because every key of preparing_ is a QBuffer made by prepare.
  const QByteArray body = static_cast<QBuffer*>(device)->data();
  delete device;
  if (holding_ > 0) {
    held_[meta.url()] = {meta, body};
    return;
  }
  // Trimming only follows a successful write.
  if (Write(meta, body)) Trim();
}

void PageDiskCache::WriteHeldEntries() {
  // Only the call that takes holding_ from 1 to 0 writes: with two nested holds, the first end
  // goes 2 to 1 and returns, the second writes; a call at zero does nothing.
  if (holding_ == 0 || --holding_ > 0) return;
  // held_ is emptied before the writes, so cacheSize does not count these bodies twice.
  for (const auto& [key, entry] : std::exchange(held_, {})) Write(entry.meta, entry.body);
  Trim();
}

void PageDiskCache::clear() {
  held_.clear();
  for (const QString& file : EntryFiles()) QFile::remove(file);
  size_ = 0;
}

bool PageDiskCache::Write(const QNetworkCacheMetaData& metaData, const QByteArray& body) {
  const QString path = EntryFile(metaData.url());
  // Zero when there is no file yet, so replacing an entry adds only the difference in size.
  const qint64 oldSize = QFileInfo(path).size();
  // No sync to disk: a cache entry cut short by a crash reads as no entry.
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  QDataStream out(&file);
  out.setVersion(kStreamVersion);
  out << kMagic << metaData;
  // A short write leaves no part file behind.
  if (file.write(body) != body.size()) {
    file.close();
    QFile::remove(path);
    return false;
  }
  file.close();
  size_ += QFileInfo(path).size() - oldSize;
  return true;
}

void PageDiskCache::Trim() {
  // Past 50 MiB, the oldest files go until the folder is at most 45 MiB, so a trim is not repeated
  // on every insert: from 52 MiB about 7 MiB is removed.
  if (size_ <= kMaximumSize) return;
  QFileInfoList entries =
      QDir(folder_).entryInfoList({QLatin1Char('*') + kSuffix}, QDir::Files, QDir::Time | QDir::Reversed);
  // Recounted from the folder, so drift in size_ is corrected before deciding what to remove.
  size_ = FolderSize(folder_);
  for (const QFileInfo& entry : entries) {
    if (size_ <= kMaximumSize * 9 / 10) break;
    if (QFile::remove(entry.filePath())) size_ -= entry.size();
  }
}

}  // namespace platform
