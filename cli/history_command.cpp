/*
 * Holds the run's history options and prints the kept history. TakeHistoryOptions strips
 * --no-history and --database before the main parser runs, and OpenRunHistory opens the chosen
 * store. For `history`, the parsed filter fetches every matching run whatever --since says.
 * HistoryRows then pairs each engine's result with its result in the run before and drops hidden
 * rows. RowsText renders them as CSV, JSON or an aligned table.
 */
#include "cli/history_command.h"

#include "cli/cli_arguments.h"
#include "cli/results_output.h"
#include "history/history_setting.h"
#include "history/rank_change.h"
#include "search/results_csv.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <map>
#include <utility>

namespace cli {
namespace {

const QString kNoHistory = QStringLiteral("--no-history");
const QString kDatabase = QStringLiteral("--database");

// An empty --database falls back to the location the saved setting names.
QString Location(const HistoryChoice& choice) {
  return choice.database.isEmpty() ? history::HistoryLocation(history::ReadHistorySetting()) : choice.database;
}

struct HistoryRow {
  QString date;
  QString words;
  QString site;
  QString engine;
  QStringList pages;
  QString checked;
  QString change;
  QString previous;

  // The order must match Header, because RowsText uses the header names as JSON keys by position.
  QStringList Fields() const {
    return {date, words, site, engine, pages.join(QLatin1Char(',')), checked, change, previous};
  }
};

QStringList Header() {
  return {QStringLiteral("Date"),         QStringLiteral("Search Words"), QStringLiteral("Web Site"),
          QStringLiteral("Search Engine"), QStringLiteral("Ranking Page"), QStringLiteral("Checked"),
          QStringLiteral("Change"),        QStringLiteral("Previous")};
}

struct HistoryRequest {
  history::RunFilter filter;
  QStringList engines;  // as the user typed them
  OutputFormat format = OutputFormat::Csv;
  HistoryChoice choice;
};

bool Fail(QString* error, const QString& text) {
  *error = text;
  return false;
}

// --since takes a day (2026-12-12, from its start) or a moment in ISO 8601.
QDateTime SinceOf(const QString& text) {
  // A bare day is tried first and means that day's start; otherwise a full ISO 8601 moment is
  // read. An invalid result becomes the caller's error.
  const QDate day = QDate::fromString(text, Qt::ISODate);
  if (day.isValid()) return day.startOfDay();
  return QDateTime::fromString(text, Qt::ISODate);
}

bool ParseHistoryArguments(QStringList arguments, bool stdoutIsTerminal, HistoryRequest* request, QString* error) {
  // Dropping "history" leaves the program name first, which QCommandLineParser skips.
  arguments.removeAt(1);  // "history"
  QCommandLineParser parser;
  const QCommandLineOption site(QStringLiteral("site"), QString(), QStringLiteral("SITE"));
  const QCommandLineOption words(QStringLiteral("words"), QString(), QStringLiteral("WORDS"));
  const QCommandLineOption engines(QStringLiteral("engines"), QString(), QStringLiteral("NAME,NAME"));
  const QCommandLineOption since(QStringLiteral("since"), QString(), QStringLiteral("DATE"));
  const QCommandLineOption format(QStringLiteral("format"), QString(), QStringLiteral("FORMAT"));
  const QCommandLineOption database(QStringLiteral("database"), QString(), QStringLiteral("URL"));
  parser.addOptions({site, words, engines, since, format, database});
  if (!parser.parse(arguments)) return Fail(error, parser.errorText());
  if (!parser.positionalArguments().isEmpty())
    return Fail(error, QStringLiteral("unexpected argument \"%1\"").arg(parser.positionalArguments().first()));
  request->filter.site = parser.value(site);
  if (request->filter.site.isEmpty()) return Fail(error, QStringLiteral("history: --site is missing"));
  if (parser.isSet(words)) request->filter.words = parser.value(words);
  // --engines may repeat, and each value is split on commas with empty pieces dropped and names
  // trimmed, so "a, b,,c" gives three names.
  for (const QString& value : parser.values(engines))
    for (const QString& name : value.split(QLatin1Char(','), Qt::SkipEmptyParts)) request->engines << name.trimmed();
  if (parser.isSet(since)) {
    request->filter.since = SinceOf(parser.value(since));
    if (!request->filter.since.isValid())
      return Fail(error, QStringLiteral("history: --since \"%1\" is not a date such as 2026-12-12")
                             .arg(parser.value(since)));
  }
  // Without --format, the output is a table on a terminal and CSV elsewhere; NDJSON is not offered
  // here.
  request->format = stdoutIsTerminal ? OutputFormat::Table : OutputFormat::Csv;
  if (parser.isSet(format)) {
    const QString name = parser.value(format);
    if (name == QLatin1String("csv")) request->format = OutputFormat::Csv;
    else if (name == QLatin1String("json")) request->format = OutputFormat::Json;
    else if (name == QLatin1String("table")) request->format = OutputFormat::Table;
    else return Fail(error, QStringLiteral("history: --format must be csv, json or table, not \"%1\"").arg(name));
  }
  request->choice.database = parser.value(database);
  return true;
}

bool Named(const QStringList& names, const QString& engine) {
  // An empty --engines list shows every engine.
  return names.isEmpty() || names.contains(engine, Qt::CaseInsensitive);
}

// Each engine's row per run, compared with its row in the run before of the
// same words; a run before --since still counts as the one before.
std::vector<HistoryRow> HistoryRows(const std::vector<history::KeptRun>& runs, const HistoryRequest& request) {
  std::vector<HistoryRow> rows;
  // The site is fixed by the filter, so (words, engine) identifies an engine's earlier result. The
  // entry is replaced after each run's row is built, so the runs must come oldest first.
  std::map<std::pair<QString, QString>, history::PreviousResult> previous;  // (words, engine)
  for (const history::KeptRun& run : runs) {
    // Runs before --since are not shown but still update `previous`. With runs on three days and
    // --since set to the second day, the second day's rows compare with the first day's.
    const bool shown = !request.filter.since.isValid() || run.header.started >= request.filter.since;
    const QString date = RankscoutMod::CsvDate(run.header.started);
    for (const history::KeptEngine& engine : run.engines) {
      const auto key = std::make_pair(run.header.words, engine.engine);
      const auto before = previous.find(key);
      const std::optional<history::PreviousResult> then =
          before == previous.end() ? std::nullopt : std::make_optional(before->second);
      if (shown && Named(request.engines, engine.engine)) {
        const history::EngineChange change = history::ChangeSince(engine, then);
        rows.push_back({date, run.header.words, run.header.site, engine.engine,
                        engine.pagesFound, RankscoutMod::CheckedText(engine.outcomes, engine.asked),
                        history::ChangeName(change.change), history::PreviousText(then)});
      }
      previous[key] = {engine, run.header.started, run.id};
    }
  }
  return rows;
}

QByteArray RowsText(const std::vector<HistoryRow>& rows, OutputFormat format) {
  std::vector<QStringList> lines{Header()};
  for (const HistoryRow& row : rows) lines.push_back(row.Fields());
  if (format == OutputFormat::Table) return AlignedText(lines);
  if (format == OutputFormat::Csv) {
    QByteArray text;
    for (const QStringList& line : lines) text += RankscoutMod::CsvLine(line);
    return text;
  }
  QJsonArray array;
  for (const HistoryRow& row : rows) {
    QJsonObject object;
    const QStringList fields = row.Fields();
    for (qsizetype i = 0; i < fields.size(); ++i) object.insert(lines[0][i], fields[i]);
    QJsonArray pages;
    for (const QString& page : row.pages) pages.append(page.toDouble());
    object.insert(QStringLiteral("Ranking Page"), pages);
    array.append(object);
  }
  // No rows give an empty JSON array, with no header.
  return QJsonDocument(array).toJson(QJsonDocument::Indented);
}

}  // namespace

bool TakeHistoryOptions(QStringList* arguments, HistoryChoice* choice, QString* error) {
  // The scan starts after the program name. `i` only advances when nothing was removed, because a
  // removal shifts the next argument into place i.
  for (qsizetype i = 1; i < arguments->size();) {
    const QString argument = arguments->at(i);
    if (argument == kNoHistory) {
      choice->keep = false;
      arguments->removeAt(i);
    } else if (argument == kDatabase || argument.startsWith(kDatabase + QLatin1Char('='))) {
      // "--database URL" or "--database=URL".
      const bool separate = argument == kDatabase;
      // value() returns empty past the end, so a trailing --database is refused. A repeated option
      // keeps its last value.
      choice->database = separate ? arguments->value(i + 1) : argument.mid(kDatabase.size() + 1);
      if (choice->database.isEmpty())
        return Fail(error, QStringLiteral("--database needs a file or a postgresql:// address"));
      arguments->remove(i, separate ? 2 : 1);
    } else {
      ++i;
    }
  }
  return true;
}

std::unique_ptr<history::HistoryStore> OpenRunHistory(const HistoryChoice& choice, QString* problem) {
  // It is cleared first so that an empty `problem` means success. With --no-history the result is
  // null and no problem is reported.
  problem->clear();
  if (!choice.keep) return nullptr;
  return history::HistoryStore::Open(Location(choice), problem);
}

bool IsHistoryCommand(const QStringList& arguments) {
  // Only the word right after the program name counts.
  return arguments.size() > 1 && arguments[1] == QLatin1String("history");
}

int RunHistoryCommand(const QStringList& arguments, bool stdoutIsTerminal) {
  HistoryRequest request;
  QString error;
  if (!ParseHistoryArguments(arguments, stdoutIsTerminal, &request, &error)) {
    std::fprintf(stderr, "rankscout-cli: %s\n\n%s", qPrintable(error), qPrintable(HistoryUsageText()));
    return 1;
  }
  const QString location = Location(request.choice);
  std::vector<history::KeptRun> runs;
  // Reading makes no file: where there is none, nothing was kept (or the path is mistyped).
  if (!history::IsPostgresAddress(location) && !QFileInfo::exists(location)) {
    std::fprintf(stderr, "rankscout-cli: nothing is kept at %s\n", qPrintable(location));
  } else {
    const std::unique_ptr<history::HistoryStore> store = history::HistoryStore::Open(location, &error);
    if (!store) {
      std::fprintf(stderr, "rankscout-cli: %s\n", qPrintable(error));
      return kHistoryUnreadable;
    }
    // Every run of the site and words: the one before the first shown is its comparison.
    history::RunFilter all = request.filter;
    // --since is applied again in HistoryRows, which needs the earlier runs as comparisons.
    all.since = QDateTime();
    runs = store->Runs(all, &error);
    if (!error.isEmpty()) {
      std::fprintf(stderr, "rankscout-cli: %s\n", qPrintable(error));
      return kHistoryUnreadable;
    }
  }
  const QByteArray text = RowsText(HistoryRows(runs, request), request.format);
  // A short write or a failed flush ends with status 1.
  if (std::fwrite(text.constData(), 1, std::size_t(text.size()), stdout) != std::size_t(text.size()) ||
      std::fflush(stdout) != 0) {
    std::fputs("rankscout-cli: cannot write the history to standard output\n", stderr);
    return 1;
  }
  return 0;
}

QString HistoryUsageText() {
  // %1 is the location used when no setting names one.
  return QStringLiteral(
             "\nThe rank history:\n"
             "  rankscout-cli history --site SITE [--words WORDS] [--engines NAME,NAME...] [--since DATE]\n"
             "                        [--format csv|json|table] [--database URL]\n"
             "Prints the kept runs of SITE oldest first, one row per engine per run with its change since\n"
             "the run before (up, down, new, lost, unchanged, not checked).\n"
             "  --no-history    Keep nothing of this run.\n"
             "  --database URL  Keep and read runs in the SQLite file URL, or on a PostgreSQL server at\n"
             "                  postgresql://user@host[:port]/database (a password only from ~/.pgpass,\n"
             "                  PGPASSFILE or PGPASSWORD). Default: the settings' database, else\n"
             "                  %1\n"
             "Exit status of history: 0 printed, 1 bad arguments, 4 the history could not be read.\n")
      .arg(history::HistoryLocation({}));
}

}  // namespace cli
