#pragma once

#include "search/engine_definition.h"

#include <QString>

namespace RankscoutMod {

// The captions of the engine boxes Check1(0..89) in index order; the run
// compares them with the catalogue's captions. 87 to 89 are spare boxes.
QString EngineBoxCaption(int index);

// A caption that a run may go on with: not empty and not a single blank.
bool IsEngineCaption(const QString& caption);

// Whether `engine` is a definition of the box captioned `caption`.
bool IsDefinitionOf(const EngineDefinition& engine, const QString& caption);

}  // namespace RankscoutMod
