/*
 * Turns the user's engine file into engine definitions a run can use, and writes that file back.
 * ReadUserEngines parses the JSON and checks each entry with EntryEngine against the entries
 * already accepted. Each rejected entry adds one problem line. SaveUserEngines writes the list
 * back, and can first copy the earlier file to a dated name. ParseAddress is the one parser behind
 * both the checks and DefinitionOf, so an address that reports a problem never yields a
 * definition. DefinitionOf keeps the strings that its definition's views point into inside the
 * same shared object.
 */
#include "search/user_engines.h"

#include "platform/process/atomic_file.h"
#include "search/engine_boxes.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>

namespace RankscoutMod {
namespace {

struct Placeholder {
  QLatin1StringView name;
  AddressPiece piece;
};

// Each name includes its braces because ParseAddress matches the whole "{...}" span against it.
// The first three give word forms and the last three page values.
constexpr std::array<Placeholder, 6> kPlaceholders = {{
    {QLatin1StringView("{words}"), SearchWordsAs(Words::Form)},
    {QLatin1StringView("{words%20}"), SearchWordsAs(Words::FormPct20)},
    {QLatin1StringView("{words-}"), SearchWordsAs(Words::FormDash)},
    {QLatin1StringView("{start}"), PageValue(Page::Offset)},
    {QLatin1StringView("{first}"), PageValue(Page::Counter)},
    {QLatin1StringView("{page}"), PageValue(Page::Number)},
}};

// A piece of a template: literal text, or one of the placeholders.
struct TemplatePiece {
  QString text;
  // Null marks literal text. Otherwise it points into kPlaceholders, which lives for the whole
  // program.
  const Placeholder* placeholder = nullptr;
};

struct ParsedAddress {
  QString scheme;  // "http://" or "https://", as written
  QString host;    // with its port, if any
  std::vector<TemplatePiece> pieces;
};

const Placeholder* PlaceholderNamed(QStringView name) {
  for (const Placeholder& p : kPlaceholders)
    if (name == p.name) return &p;
  return nullptr;
}

std::optional<ParsedAddress> ParseAddress(const QString& address, QString* problem) {
  const auto fail = [&](const QString& text) {
    *problem = text;
    return std::nullopt;
  };
  ParsedAddress parsed;
  // At most one scheme can match. The case is kept as written here and lowered later in
  // DefinitionOf.
  for (const char* scheme : {"http://", "https://"})
    if (address.startsWith(QLatin1StringView(scheme), Qt::CaseInsensitive))
      parsed.scheme = address.left(qsizetype(std::strlen(scheme)));
  if (parsed.scheme.isEmpty()) return fail(QStringLiteral("the address must begin with http:// or https://"));
  qsizetype hostEnd = parsed.scheme.size();
  while (hostEnd < address.size() && !QStringView(u"/?#").contains(address[hostEnd])) ++hostEnd;
  parsed.host = address.mid(parsed.scheme.size(), hostEnd - parsed.scheme.size());
  if (parsed.host.isEmpty()) return fail(QStringLiteral("the address has no host"));
  // The host becomes one fixed text of the definition, so a placeholder there could never be
  // filled.
  if (parsed.host.contains(QLatin1Char('{')) || parsed.host.contains(QLatin1Char('}')))
    return fail(QStringLiteral("the address has a placeholder in its host"));
  bool words = false;
  // Each pass takes the literal text up to the next "{" and then the placeholder through the next
  // "}". A lone "}" stays literal, and "{a{b}" is read as the unknown name "{a{b}".
  for (qsizetype at = hostEnd; at < address.size();) {
    const qsizetype open = address.indexOf(QLatin1Char('{'), at);
    if (open < 0) {
      // The text after the last placeholder. It is never empty here, since at < size.
      parsed.pieces.push_back({address.mid(at)});
      break;
    }
    if (open > at) parsed.pieces.push_back({address.mid(at, open - at)});
    const qsizetype close = address.indexOf(QLatin1Char('}'), open);
    if (close < 0) return fail(QStringLiteral("the address has a \"{\" without its \"}\""));
    const QStringView name = QStringView(address).mid(open, close + 1 - open);
    const Placeholder* placeholder = PlaceholderNamed(name);
    if (!placeholder) return fail(QStringLiteral("the address has an unknown placeholder %1").arg(name));
    // Page placeholders are optional, but at least one words placeholder is required.
    words = words || placeholder->piece.kind == AddressPiece::Kind::Words;
    parsed.pieces.push_back({{}, placeholder});
    at = close + 1;
  }
  if (!words) return fail(QStringLiteral("the address has no {words}, {words%20} or {words-}"));
  return parsed;
}

// Matching ignores case, so "google" collides with a box captioned "Google". Only captions that
// IsEngineCaption accepts count.
bool IsBuiltInName(const QString& name) {
  for (int box = 0; box < kEngineBoxCount; ++box) {
    const QString caption = EngineBoxCaption(box);
    if (IsEngineCaption(caption) && caption.compare(name, Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

// The checks run in this order and the first problem found is returned. Duplicates are checked
// only against earlier entries, so the first of two same-named entries is kept and the later one
// is reported.
QString NameProblem(const QString& name, std::span<const UserEngine> before) {
  if (name.trimmed().isEmpty()) return QStringLiteral("the name is empty");
  if (name != name.trimmed()) return QStringLiteral("the name begins or ends with a blank");
  // The command line's --engines separates names by commas.
  if (name.contains(QLatin1Char(','))) return QStringLiteral("the name holds a comma");
  if (IsBuiltInName(name)) return QStringLiteral("the name is a built-in engine's");
  for (const UserEngine& other : before)
    if (other.name.compare(name, Qt::CaseInsensitive) == 0)
      return QStringLiteral("the name \"%1\" is taken by an earlier entry").arg(other.name);
  return {};
}

// "entry 2 "Scout Search"", or "entry 2" when it has no name to show.
QString EntryLabel(qsizetype index, const QJsonObject& entry) {
  // Entries are numbered from 1 for the reader.
  const QString label = QStringLiteral("entry %1").arg(index + 1);
  const QString name = entry.value(QLatin1String("name")).toString();
  return name.isEmpty() ? label : QStringLiteral("%1 \"%2\"").arg(label, name);
}

// The engine of one entry, or what is wrong with it.
std::optional<UserEngine> EntryEngine(const QJsonValue& value, std::span<const UserEngine> before,
                                      QString* problem) {
  const auto fail = [&](const QString& text) {
    *problem = text;
    return std::nullopt;
  };
  // Required keys are checked before types. "note" is optional, but if present it must be a
  // string.
  if (!value.isObject()) return fail(QStringLiteral("is not an object {...}"));
  const QJsonObject entry = value.toObject();
  for (const char* key : {"name", "address", "resultsPerPage"})
    if (!entry.contains(QLatin1StringView(key))) return fail(QStringLiteral("\"%1\" is missing").arg(key));
  for (const char* key : {"name", "address", "note"})
    if (entry.contains(QLatin1StringView(key)) && !entry.value(QLatin1StringView(key)).isString())
      return fail(QStringLiteral("\"%1\" is not a text").arg(key));
  const QJsonValue perPage = entry.value(QLatin1String("resultsPerPage"));
  // "10" as a string fails isDouble. 10.5 fails the floor test, and 0 or 101 fail the range.
  const double count = perPage.toDouble(-1);
  if (!perPage.isDouble() || count != std::floor(count) || count < 1 || count > kMaxResultsPerPage)
    return fail(QStringLiteral("\"resultsPerPage\" must be a whole number from 1 to %1").arg(kMaxResultsPerPage));
  // A missing note reads as an empty string.
  UserEngine engine{entry.value(QLatin1String("name")).toString(), entry.value(QLatin1String("address")).toString(),
                    static_cast<int>(count), entry.value(QLatin1String("note")).toString()};
  *problem = EngineProblem(engine, before);
  if (!problem->isEmpty()) return std::nullopt;
  return engine;
}

// Gives "path.yyyyMMdd-HHmmss", or that name plus "-2", "-3" and so on when a save in the same
// second already took it.
QString DatedName(const QString& path) {
  const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
  QString name = QStringLiteral("%1.%2").arg(path, stamp);
  for (int n = 2; QFileInfo::exists(name); ++n) name = QStringLiteral("%1.%2-%3").arg(path, stamp).arg(n);
  return name;
}

// A definition with the texts its views point into.
struct OwnedDefinition {
  // These UTF-8 copies are what the definition's string_views point at. The object is built in
  // place by make_shared and never moved, so the views stay valid.
  std::string caption, scheme, host;
  std::vector<std::string> texts;
  EngineDefinition definition;
};

// Valid only while `text` lives and is not reallocated.
std::string_view ViewOf(const std::string& text) { return {text.data(), text.size()}; }

}  // namespace

QString AddressProblem(const QString& address) {
  QString problem;
  // The parse result is dropped; only the message matters, and it stays empty when the address
  // parses.
  ParseAddress(address, &problem);
  return problem;
}

// The name is checked first, then the address, then results per page. Later checks run only while
// no problem has been found.
QString EngineProblem(const UserEngine& engine, std::span<const UserEngine> before) {
  QString problem = NameProblem(engine.name, before);
  if (problem.isEmpty()) problem = AddressProblem(engine.address);
  if (problem.isEmpty() && (engine.resultsPerPage < 1 || engine.resultsPerPage > kMaxResultsPerPage))
    problem = QStringLiteral("\"resultsPerPage\" must be a whole number from 1 to %1").arg(kMaxResultsPerPage);
  return problem;
}

// A problem with the whole file (unreadable, not JSON, wrong shape) returns no engines at all. A
// bad entry is skipped and reading goes on.
UserEngineFile ReadUserEngines(const QString& path) {
  UserEngineFile read;
  QFile file(path);
  if (!file.exists()) return read;
  const QString shown = QDir::toNativeSeparators(path);
  if (!file.open(QIODevice::ReadOnly)) {
    read.problems << QStringLiteral("%1: cannot be read: %2").arg(shown, file.errorString());
    return read;
  }
  QJsonParseError parseError;
  const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
  if (parseError.error != QJsonParseError::NoError) {
    read.problems << QStringLiteral("%1: not JSON: %2 at character %3")
                         .arg(shown, parseError.errorString())
                         .arg(parseError.offset + 1);
    return read;
  }
  if (!document.isObject() || !document.object().value(QLatin1String("engines")).isArray()) {
    read.problems << QStringLiteral("%1: no list \"engines\": [...] in an object {...}").arg(shown);
    return read;
  }
  const QJsonArray entries = document.object().value(QLatin1String("engines")).toArray();
  for (qsizetype i = 0; i < entries.size(); ++i) {
    QString problem;
    // read.engines grows during the loop, so each entry is checked only against accepted earlier
    // ones. A rejected entry's name does not block a later entry.
    if (std::optional<UserEngine> engine = EntryEngine(entries[i], read.engines, &problem))
      read.engines.push_back(std::move(*engine));
    else
      read.problems << QStringLiteral("%1, %2: %3").arg(shown, EntryLabel(i, entries[i].toObject()), problem);
  }
  return read;
}

bool SaveUserEngines(const QString& path, const std::vector<UserEngine>& engines, bool keepEarlier,
                     QString* error, QString* keptAs) {
  QJsonArray entries;
  for (const UserEngine& engine : engines) {
    QJsonObject entry{{QStringLiteral("name"), engine.name},
                      {QStringLiteral("address"), engine.address},
                      {QStringLiteral("resultsPerPage"), engine.resultsPerPage}};
    // An empty note is left out; reading then gives an empty note again, so a saved list reads
    // back equal.
    if (!engine.note.isEmpty()) entry.insert(QStringLiteral("note"), engine.note);
    entries.append(entry);
  }
  // mkpath also succeeds when the folder already exists.
  if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
    *error = QStringLiteral("the folder of %1 cannot be made").arg(QDir::toNativeSeparators(path));
    return false;
  }
  // If the copy fails, nothing is written and the earlier file stays as it was.
  if (keepEarlier && QFileInfo::exists(path)) {
    const QString dated = DatedName(path);
    if (!QFile::copy(path, dated)) {
      *error = QStringLiteral("%1 cannot be kept as %2").arg(QDir::toNativeSeparators(path), dated);
      return false;
    }
    if (keptAs) *keptAs = dated;
  }
  const QByteArray contents =
      QJsonDocument(QJsonObject{{QStringLiteral("engines"), entries}}).toJson(QJsonDocument::Indented);
  return platform::WriteFileAtomically(path, contents, error);
}

// Returns null when the address does not parse; name and results per page are not checked here.
std::shared_ptr<const EngineDefinition> DefinitionOf(const UserEngine& engine) {
  QString problem;
  const std::optional<ParsedAddress> parsed = ParseAddress(engine.address, &problem);
  if (!parsed) return nullptr;
  auto owned = std::make_shared<OwnedDefinition>();
  owned->caption = engine.name.toStdString();
  owned->scheme = parsed->scheme.toLower().toStdString();
  owned->host = parsed->host.toStdString();
  // All literal texts are copied before any view is taken. Growing the vector afterwards could
  // move the strings, and short strings keep their characters inside the moved object.
  for (const TemplatePiece& piece : parsed->pieces)
    if (!piece.placeholder) owned->texts.push_back(piece.text.toStdString());
  // The texts no longer move: the views may point into them.
  EngineDefinition& definition = owned->definition;
  definition.caption = ViewOf(owned->caption);
  definition.step = static_cast<std::int16_t>(engine.resultsPerPage);
  definition.lastPage = LastPage::StepTimesPagesPlusStep;
  definition.host = ViewOf(owned->host);
  definition.scheme = ViewOf(owned->scheme);
  // The pieces are walked again in the same order, taking one stored text per literal piece, so
  // the iterator stays aligned with them.
  auto text = owned->texts.begin();
  for (const TemplatePiece& piece : parsed->pieces)
    definition.address.push_back(piece.placeholder ? piece.placeholder->piece : Text(ViewOf(*text++)));
  // Uses the aliasing constructor: the pointer shows only the definition but keeps the whole
  // OwnedDefinition, and so its strings, alive.
  return {owned, &owned->definition};
}

UserDefinitions DefinitionsOf(std::span<const UserEngine> engines) {
  UserDefinitions definitions;
  for (const UserEngine& engine : engines)
    if (auto definition = DefinitionOf(engine)) definitions.push_back(std::move(definition));
  return definitions;
}

double PageCounterOf(const EngineDefinition& engine, long long page) {
  // Page 1 gives 1, and with step 10 page 3 gives 21.
  return 1 + static_cast<double>(page - 1) * engine.step;
}

}  // namespace RankscoutMod
