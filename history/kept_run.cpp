/*
 * Implements KeptEngine's derived answers, and builds a KeptEngine from an engine's search result
 * by copying its pages, outcomes, asked count and end time.
 */
#include "history/kept_run.h"

namespace history {

bool KeptEngine::Checked() const { return Found() || RankscoutMod::AllPagesRead(outcomes, asked); }

int KeptEngine::FirstPage() const { return Found() ? pagesFound.first().toInt() : 0; }

KeptEngine KeptEngineOf(const QString& engine, const RankscoutMod::EngineResult& result) {
  return {engine, result.pagesFound, result.outcomes, result.asked, result.ended};
}

}  // namespace history
