#pragma once

// The engines the command line names: the engine boxes' captions that have a
// definition, each once, in box order ("Info" stands at its first box), then
// the user's engines in their file's order.

#include "search/engine_definition.h"
#include "search/user_engines.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace cli {

struct NamedEngine {
  QString caption;
  const RankscoutMod::EngineDefinition* definition;
  bool users = false;  // one of the user's engines
};

// Every engine, as Select All would run them, but each definition once; the
// `user` engines after the built-in ones.
std::vector<NamedEngine> AllEngines(const RankscoutMod::UserDefinitions& user = {});

// The engines `names` name in any letter case, in box order, each once, then
// the `user` engines they name. False, with `error` naming the first unknown
// name and its close matches, when one is unknown.
bool SelectEngines(const QStringList& names, std::vector<NamedEngine>* engines, QString* error,
                   const RankscoutMod::UserDefinitions& user = {});

// The line --list-engines prints for `engine`: its name, and the mark of a user's engine.
QString ListedName(const NamedEngine& engine);

}  // namespace cli
