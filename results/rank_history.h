#pragma once

// A site and words' kept runs as the History window and its chart show them:
// per engine and run, the first page the site was found on, or that it was
// not found, or that the run could not check that engine.

#include <QDateTime>
#include <QString>

#include <vector>

namespace results {

struct FirstPage {
  enum class Kind { NotChecked, NotFound, Found };
  Kind kind = Kind::NotChecked;
  int page = 0;  // from 1, when found

  static FirstPage Found(int page) { return {Kind::Found, page}; }
  static FirstPage NotFound() { return {Kind::NotFound, 0}; }
  static FirstPage NotChecked() { return {}; }
  bool Checked() const { return kind != Kind::NotChecked; }
  friend bool operator==(const FirstPage&, const FirstPage&) = default;
};

struct EngineRanking {
  QString engine;
  std::vector<FirstPage> runs;  // one per run of the history, in its order
};

struct RankHistory {
  std::vector<QDateTime> runs;  // oldest first
  std::vector<EngineRanking> engines;
};

// A run's day and time, "12 Dec 2026 14:03", the same in every locale.
QString RunTimeText(const QDateTime& when);

}  // namespace results
