#pragma once

// The engines the command line names: the engine boxes' captions that have a
// definition, each once, in box order ("Info" stands at its first box).

#include "search/engine_definition.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace cli {

struct NamedEngine {
  QString caption;
  const RankscoutMod::EngineDefinition* definition;
};

// Every engine, as Select All would run them, but each definition once.
std::vector<NamedEngine> AllEngines();

// The engines `names` name in any letter case, in box order, each once. False, with `error`
// naming the first unknown name and its close matches, when one is unknown.
bool SelectEngines(const QStringList& names, std::vector<NamedEngine>* engines, QString* error);

}  // namespace cli
