/*
 * Parses .reg text into a RegStore. AddFileText walks the lines, tracks the current section and
 * hands each value's data text to ReadData, which turns quoted strings, dword: and hex lists into
 * the byte form the system keeps. Keys are stored by folded path relative to the root, so HasKey
 * and Value fold their argument the same way before looking it up. ReadRegStore decodes each
 * readable file by its byte-order mark and adds the files in order; because existing values are
 * kept, the earlier file wins.
 */
#include "platform/registry/reg_file.h"

#include "platform/process/ansi_text.h"
#include "platform/registry/value_types.h"

#include <QFile>
#include <QStringDecoder>

#include <optional>

namespace platform {
namespace {

// Picks the encoding from the byte-order mark and drops the mark; without one the bytes are read
// as UTF-8.
QString DecodeFile(const QByteArray& bytes) {
  if (bytes.startsWith("\xFF\xFE")) return QStringDecoder(QStringDecoder::Utf16LE)(bytes.mid(2));
  if (bytes.startsWith("\xFE\xFF")) return QStringDecoder(QStringDecoder::Utf16BE)(bytes.mid(2));
  if (bytes.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(bytes.mid(3));
  return QString::fromUtf8(bytes);
}

QByteArray WideWithNul(const QString& text) {
  QString withNul = text;
  // Text that already ends in NUL gets no second one, so a value is stored with exactly one
  // terminator.
  if (!withNul.endsWith(QChar(0))) withNul.append(QChar(0));
  QByteArray wide;
  for (const QChar c : withNul) {
    // Each UTF-16 unit is written low byte first, giving UTF-16LE.
    wide.append(static_cast<char>(c.unicode() & 0xFF));
    wide.append(static_cast<char>(c.unicode() >> 8));
  }
  return wide;
}

// Reads a quoted text at `pos` (on the opening quote), undoing \\ and \".
std::optional<QString> ReadQuoted(const QString& line, qsizetype& pos) {
  QString text;
  for (++pos; pos < line.size(); ++pos) {
    const QChar c = line[pos];
    if (c == QLatin1Char('"')) {
      ++pos;
      return text;
    }
    if (c == QLatin1Char('\\') && pos + 1 < line.size()) ++pos;
    text.append(line[pos]);
  }
  // Running off the line without a closing quote fails the whole text.
  return std::nullopt;
}

std::optional<QByteArray> ReadHexList(QStringView list) {
  QByteArray bytes;
  for (QStringView item : list.split(QLatin1Char(','))) {
    item = item.trimmed();
    // Empty items, such as the one after a trailing comma, are skipped.
    if (item.isEmpty()) continue;
    bool ok = false;
    const uint byte = item.toUInt(&ok, 16);
    // An item above FF, such as "100", rejects the whole list.
    if (!ok || byte > 0xFF) return std::nullopt;
    bytes.append(static_cast<char>(byte));
  }
  return bytes;
}

std::optional<RegValue> ReadData(const QString& data, bool wideHex) {
  if (data.startsWith(QLatin1Char('"'))) {
    qsizetype pos = 0;
    const std::optional<QString> text = ReadQuoted(data, pos);
    if (!text) return std::nullopt;
    return RegValue{REG_SZ, WideWithNul(*text)};
  }
  if (data.startsWith(QLatin1String("dword:"), Qt::CaseInsensitive)) {
    bool ok = false;
    const QStringView digits = QStringView(data).mid(6).trimmed();
    const uint number = digits.toUInt(&ok, 16);
    // Over eight digits is rejected even with leading zeros; the number is then stored low byte
    // first, so dword:00000102 gives 02 01 00 00.
    if (!ok || digits.size() > 8) return std::nullopt;
    QByteArray bytes(4, '\0');
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((number >> (8 * i)) & 0xFF);
    return RegValue{REG_DWORD, bytes};
  }
  if (!data.startsWith(QLatin1String("hex"), Qt::CaseInsensitive)) return std::nullopt;
  std::uint32_t type = REG_BINARY;
  qsizetype listStart = 4;
  // In hex(n): the type is read in hex from the parentheses, so hex(2): gives REG_EXPAND_SZ; plain
  // hex: stays REG_BINARY with its list starting after the colon at index 4.
  if (data.size() > 3 && data[3] == QLatin1Char('(')) {
    const qsizetype close = data.indexOf(QLatin1String("):"), 4);
    if (close < 0) return std::nullopt;
    bool ok = false;
    type = QStringView(data).mid(4, close - 4).toUInt(&ok, 16);
    if (!ok) return std::nullopt;
    listStart = close + 2;
  } else if (data.size() < 4 || data[3] != QLatin1Char(':')) {
    return std::nullopt;
  }
  std::optional<QByteArray> bytes = ReadHexList(QStringView(data).mid(listStart));
  if (!bytes) return std::nullopt;
  // Version 5 files spell string types in UTF-16LE, REGEDIT4 files in the 8-bit code page.
  if (IsStringType(type) && !wideHex) bytes = WideWithNul(FromAnsi(*bytes));
  return RegValue{type, *bytes};
}

}  // namespace

QString FoldKeyPath(const QString& keyPath) {
  return keyPath.split(QLatin1Char('\\'), Qt::SkipEmptyParts).join(QLatin1Char('\\')).toUpper();
}

void RegStore::AddFileText(const QString& fileText, const QString& rootName) {
  const QStringList lines = fileText.split(QLatin1Char('\n'));
  // Any file not starting with REGEDIT4 is read as version 5, whose hex string data is already
  // UTF-16LE.
  const bool wideHex = !fileText.trimmed().startsWith(QLatin1String("REGEDIT4"));
  const QString rootPrefix = rootName.toUpper();
  std::map<QString, RegValue>* section = nullptr;

  for (qsizetype i = 0; i < lines.size(); ++i) {
    QString line = lines[i].trimmed();
    if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
      // A header like [HKEY_CURRENT_USER\Software\X] is stored relative to the root as SOFTWARE\X;
      // the root header itself maps to the empty path, since mid past the end yields an empty
      // string.
      const QString path = FoldKeyPath(line.mid(1, line.size() - 2));
      const bool underRoot = path == rootPrefix || path.startsWith(rootPrefix + QLatin1Char('\\'));
      // operator[] creates the key even when its section holds no values, so HasKey still finds
      // it; a section under another root sets null and its values are skipped.
      section = underRoot ? &keys_[path.mid(rootPrefix.size() + 1)] : nullptr;
      continue;
    }
    // Lines before any header, blank lines and ; comments carry no value.
    if (!section || line.isEmpty() || line.startsWith(QLatin1Char(';'))) continue;

    QString name;
    qsizetype pos = 0;
    // @ is the default value, stored under the empty name.
    if (line.startsWith(QLatin1Char('@'))) {
      pos = 1;
    } else if (line.startsWith(QLatin1Char('"'))) {
      const std::optional<QString> quoted = ReadQuoted(line, pos);
      if (!quoted) continue;
      name = *quoted;
    } else {
      continue;
    }
    while (pos < line.size() && line[pos].isSpace()) ++pos;
    if (pos >= line.size() || line[pos] != QLatin1Char('=')) continue;
    QString data = line.mid(pos + 1).trimmed();
    if (data.startsWith(QLatin1String("hex"), Qt::CaseInsensitive)) {
      // Only hex data continues: a trailing backslash joins the next line, and advancing i keeps
      // the outer loop from reading that line again.
      while (data.endsWith(QLatin1Char('\\')) && i + 1 < lines.size()) {
        data.chop(1);
        data += lines[++i].trimmed();
      }
    }
    std::optional<RegValue> value = ReadData(data, wideHex);
    // try_emplace keeps the first value of a name, which also holds for a name repeated within one
    // file.
    if (value) section->try_emplace(name.toUpper(), std::move(*value));
  }
}

bool RegStore::HasKey(const QString& keyPath) const {
  const QString folded = FoldKeyPath(keyPath);
  // The empty path is the root, which always exists.
  if (folded.isEmpty()) return true;
  if (keys_.contains(folded)) return true;
  const QString below = folded + QLatin1Char('\\');
  // Keys are sorted, so lower_bound on "A\" lands on the first key below A if there is one, such
  // as A\B.
  const auto at = keys_.lower_bound(below);
  return at != keys_.end() && at->first.startsWith(below);
}

const RegValue* RegStore::Value(const QString& keyPath, const QString& valueName) const {
  const auto key = keys_.find(FoldKeyPath(keyPath));
  if (key == keys_.end()) return nullptr;
  const auto value = key->second.find(valueName.toUpper());
  return value == key->second.end() ? nullptr : &value->second;
}

RegStore ReadRegStore(const QStringList& files, const QString& rootName) {
  RegStore store;
  for (const QString& path : files) {
    QFile file(path);
    // A file that cannot be opened is skipped without error.
    if (file.open(QIODevice::ReadOnly)) store.AddFileText(DecodeFile(file.readAll()), rootName);
  }
  return store;
}

}  // namespace platform
