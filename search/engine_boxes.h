#pragma once

#include "search/engine_definition.h"
#include "search/ranking_run.h"
#include "search/user_engines.h"

#include <QString>

#include <array>
#include <span>
#include <vector>

namespace RankscoutMod {

inline constexpr int kEngineBoxCount = 90;

// The engine boxes as the main window shows them: each one's caption, and
// whether it is ticked.
struct EngineBoxes {
  std::array<QString, kEngineBoxCount> captions;
  std::array<bool, kEngineBoxCount> ticked{};
};

// What the user asked in the main window: the search words and the web site
// as typed, the pages box's value and the engine boxes.
struct SearchInputs {
  QString searchWords;
  QString webSite;
  double pagesToSearch = 0;
  EngineBoxes boxes;
  // The user's engines, in the boxes below the built-in ones, and which are ticked.
  UserDefinitions userEngines = {};
  std::vector<bool> userTicked = {};
};

// The captions of the engine boxes 0..89 in index order; the run compares
// them with the catalogue's captions. 87 to 89 are spare boxes.
QString EngineBoxCaption(int index);

// A caption that a run may go on with: not empty and not a single blank.
bool IsEngineCaption(const QString& caption);

// Whether `engine` is a definition of the box captioned `caption`.
bool IsDefinitionOf(const EngineDefinition& engine, const QString& caption);

// The run of what was asked: the engines of the ticked boxes in box order,
// for each ticked box with a caption every definition of `catalogue` that has
// its caption, in catalogue order. A definition whose caption two boxes carry
// runs for each. The ticked user's engines follow, their boxes numbered on
// from the last built-in box, so their rows follow the built-in rows.
RunRequest RequestOf(const SearchInputs& inputs, std::span<const EngineDefinition> catalogue);

}  // namespace RankscoutMod
