#pragma once

// The words a run reports itself in while it goes on and when it ends.

#include <QString>

namespace RankscoutMod {

// The engines a run wrote rows for, by what their rows say.
struct RunTally {
  int found = 0;
  int notFound = 0;
  int notFullyChecked = 0;  // found nothing, and a page was not read

  void Add(bool foundSite, bool allPagesRead);
};

// "Checking Google: page 3 of 11 — engine 12 of 41".
QString ProgressText(const QString& caption, long long page, long long pages, int engine, int engines);

// "Finished in 0:56 — found on 3 engines, not found on 30, not fully checked 8",
// or "Stopped after 0:12 — …" when the user stopped the run.
QString FinishLine(bool stopped, long long elapsedMs, const RunTally& tally);

// Minutes and seconds, "0:56", with hours in front past the hour, "1:02:03".
QString ElapsedText(long long elapsedMs);

}  // namespace RankscoutMod
