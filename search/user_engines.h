#pragma once

// The engines the user defines, beside the built-in ones: one JSON file,
// {"engines": [{"name": ..., "address": ..., "resultsPerPage": ..., "note": ...}]}.
// An entry that cannot run is reported in one line and left out; the others
// run. Reading never writes the file.

#include "search/engine_definition.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <span>
#include <vector>

namespace RankscoutMod {

struct UserEngine {
  QString name;
  QString address;  // the address with placeholders, "https://search.example/find?q={words}"
  int resultsPerPage = 10;
  QString note;

  bool operator==(const UserEngine&) const = default;
};

inline constexpr int kMaxResultsPerPage = 100;

// What is wrong with an address template: no http or https, no host, a
// placeholder that is unknown or in the host, no words placeholder; empty
// when it can run.
QString AddressProblem(const QString& address);

// What is wrong with `engine` among the entries `before` it: a problem of its
// name (empty, a built-in engine's, one of `before`), its address or its
// results per page; empty when it can run.
QString EngineProblem(const UserEngine& engine, std::span<const UserEngine> before);

struct UserEngineFile {
  std::vector<UserEngine> engines;  // the entries that can run, in the file's order
  QStringList problems;             // one line per entry that cannot, or one for the whole file
};

// The engines of the file at `path`; none, and no problem, when there is no file.
UserEngineFile ReadUserEngines(const QString& path);

// Writes `engines` into `path` atomically, creating its folder. With
// `keepEarlier` (the file as read had problems) the file there is first
// copied beside it under a dated name, which `keptAs` receives. False, with
// `error` saying why, when it could not.
bool SaveUserEngines(const QString& path, const std::vector<UserEngine>& engines, bool keepEarlier,
                     QString* error, QString* keptAs = nullptr);

// The definition the run asks `engine` by; its address must have no problem.
// The pages value means what it means for the built-ins: n asks pages 1 to n + 1.
std::shared_ptr<const EngineDefinition> DefinitionOf(const UserEngine& engine);

// The user's engines made ready for a run, in their order.
using UserDefinitions = std::vector<std::shared_ptr<const EngineDefinition>>;
UserDefinitions DefinitionsOf(std::span<const UserEngine> engines);

// The loop value of page `page` (from 1) of `engine`.
double PageCounterOf(const EngineDefinition& engine, long long page);

}  // namespace RankscoutMod
