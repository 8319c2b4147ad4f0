/*
 * Turns engine names typed on the command line into engine definitions. AllEngines builds the one
 * list that selection, listing and error messages all read. SelectEngines checks names against
 * that list. An unknown name goes to UnknownName, which tells a box without an address apart from
 * a typo and offers near captions.
 */
#include "cli/engine_names.h"

#include "search/engine_boxes.h"
#include "search/engine_catalogue.h"

#include <algorithm>
#include <set>

namespace cli {
namespace {

using RankscoutMod::EngineDefinition;

// Edits (insert, delete, replace) between two names, letter case aside.
qsizetype Distance(const QString& a, const QString& b) {
  // Folding case first makes "BING" and "bing" zero apart. One row of the edit table is kept:
  // `diagonal` holds the previous row's row[j-1] before it is overwritten. For example, "Serch"
  // against "Search" ends at 1.
  const QString x = a.toCaseFolded();
  const QString y = b.toCaseFolded();
  std::vector<qsizetype> row(static_cast<std::size_t>(y.size()) + 1);
  for (qsizetype j = 0; j <= y.size(); ++j) row[std::size_t(j)] = j;
  for (qsizetype i = 1; i <= x.size(); ++i) {
    qsizetype diagonal = row[0];
    row[0] = i;
    for (qsizetype j = 1; j <= y.size(); ++j) {
      const qsizetype above = row[std::size_t(j)];
      row[std::size_t(j)] = std::min({above + 1, row[std::size_t(j - 1)] + 1,
                                      diagonal + (x[i - 1] == y[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[std::size_t(y.size())];
}

QStringList CloseMatches(const QString& name, const std::vector<NamedEngine>& engines) {
  QStringList close;
  for (const NamedEngine& engine : engines) {
    const bool contains = engine.caption.contains(name, Qt::CaseInsensitive) ||
                          name.contains(engine.caption, Qt::CaseInsensitive);
    // A caption is close when either name contains the other or they are at most two edits apart.
    if (contains || Distance(name, engine.caption) <= 2) close << engine.caption;
  }
  return close;
}

QString UnknownName(const QString& name, const std::vector<NamedEngine>& engines) {
  bool isBox = false;
  // A box caption that is missing from the list belongs to a box that AllEngines skipped, so it
  // gets its own message instead of suggestions.
  for (int index = 0; index < RankscoutMod::kEngineBoxCount; ++index)
    isBox = isBox || (!name.isEmpty() && RankscoutMod::EngineBoxCaption(index).compare(name, Qt::CaseInsensitive) == 0);
  if (isBox) return QStringLiteral("the engine \"%1\" has no search address; see --list-engines").arg(name);
  const QStringList close = CloseMatches(name, engines);
  if (close.isEmpty()) return QStringLiteral("unknown engine \"%1\"; see --list-engines").arg(name);
  return QStringLiteral("unknown engine \"%1\"; did you mean %2?").arg(name, close.join(QStringLiteral(", ")));
}

}  // namespace

std::vector<NamedEngine> AllEngines(const RankscoutMod::UserDefinitions& user) {
  std::vector<NamedEngine> engines;
  std::set<QString> seen;
  for (int index = 0; index < RankscoutMod::kEngineBoxCount; ++index) {
    const QString caption = RankscoutMod::EngineBoxCaption(index);
    // A caption that several boxes share is taken once, at its first box.
    if (!RankscoutMod::IsEngineCaption(caption) || !seen.insert(caption).second) continue;
    // Every definition with the box's caption runs, as in the desktop run.
    for (const EngineDefinition& engine : RankscoutMod::EngineCatalogue())
      if (RankscoutMod::IsDefinitionOf(engine, caption)) engines.push_back({caption, &engine});
  }
  // User engines are not checked against built-in captions, so one name can select both.
  for (const auto& definition : user)
    engines.push_back({QString::fromUtf8(definition->caption.data(), qsizetype(definition->caption.size())),
                       definition.get(), true});
  return engines;
}

QString ListedName(const NamedEngine& engine) {
  return engine.users ? engine.caption + QStringLiteral("\t(user's engine)") : engine.caption;
}

bool SelectEngines(const QStringList& names, std::vector<NamedEngine>* engines, QString* error,
                   const RankscoutMod::UserDefinitions& user) {
  const std::vector<NamedEngine> all = AllEngines(user);
  // Every name is checked before `engines` is cleared, so on failure the caller's list is
  // untouched and only the first unknown name is reported.
  for (const QString& name : names) {
    const bool known = std::any_of(all.begin(), all.end(), [&](const NamedEngine& e) {
      return e.caption.compare(name, Qt::CaseInsensitive) == 0;
    });
    if (!known) {
      *error = UnknownName(name, all);
      return false;
    }
  }
  engines->clear();
  // The output follows the order of `all`. A name typed twice selects once, and a caption with
  // several definitions selects each of them.
  for (const NamedEngine& engine : all)
    if (names.contains(engine.caption, Qt::CaseInsensitive)) engines->push_back(engine);
  return true;
}

}  // namespace cli
