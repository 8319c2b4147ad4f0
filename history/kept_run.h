#pragma once

// What the history keeps of a run, and what it gives back: per run its time,
// words, site, pages value, program and how it ended; per engine the pages
// the site was found on and every page's outcome.

#include "search/page_outcome.h"
#include "search/ranking_run.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

namespace history {

// How a kept run ended; NotEnded when its program never said (killed, or
// still running).
enum class RunState { NotEnded = 0, Finished = 1, Stopped = 2 };

// The program that ran a kept run.
inline const QString kDesktopProgram = QStringLiteral("desktop");
inline const QString kCliProgram = QStringLiteral("cli");

// What one engine gave in a kept run.
struct KeptEngine {
  QString engine;          // its caption
  QStringList pagesFound;  // page numbers, in loop order
  std::vector<RankscoutMod::PageOutcome> outcomes;
  long long asked = 0;  // pages its loop asks for
  QDateTime ended;

  bool Found() const { return !pagesFound.isEmpty(); }
  // Whether the run can say where the site stands on this engine: found, or
  // every page it asks for was read. A page that could not be read is no fall.
  bool Checked() const;
  // The first page the site was found on; 0 when it was not found.
  int FirstPage() const;
};

KeptEngine KeptEngineOf(const QString& engine, const RankscoutMod::EngineResult& result);

// The run's own row: what was asked, by which program, when.
struct RunHeader {
  QDateTime started;
  QString site;
  QString words;
  double pagesToSearch = 0;
  QString program;
};

struct KeptRun {
  qint64 id = 0;
  RunHeader header;
  RunState state = RunState::NotEnded;
  std::vector<KeptEngine> engines;  // in the order they were asked
};

// A site and words with kept runs.
struct KeptQuery {
  QString site;
  QString words;
  QDateTime lastRun;
  int runs = 0;
};

// An engine's result in the last kept run that asked it.
struct PreviousResult {
  KeptEngine result;
  QDateTime runStarted;
  qint64 runId = 0;
};

}  // namespace history
