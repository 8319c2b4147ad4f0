/*
 * A search view for tests: the public captions, ticks, search words and site text are what the
 * search reads back through the getters. The results calls land in fixed grids and ordered logs
 * that a test inspects afterwards. Warnings keep only the latest text per cell. Loading results,
 * column widths and written rows do nothing here.
 */
#pragma once

#include "search/search_state.h"
#include "search/search_view.h"

#include <QString>

#include <array>
#include <vector>

namespace testsupport {

// A search view without windows: 90 boxes, two text boxes and a 91 x 5 grid
// whose every write is kept in order, with the cells' warnings, the progress
// reports and the run's end.
class FakeSearchView : public RankscoutMod::SearchView {
 public:
  struct CellWrite {
    int row;
    int col;
    QString text;
  };

  FakeSearchView();  // the program's 90 captions, all unticked
  ~FakeSearchView() override;

  std::array<QString, 90> captions;
  // Value-initialized, so every box starts unticked.
  std::array<bool, 90> ticked{};
  QString searchWords;
  QString webSite;
  // ResultsShown reports this flag, true by default.
  bool shown = true;

  struct Progress {
    QString text;
    long long pagesDone;
    long long pagesTotal;
  };

  QString Cell(int row, int col) const { return grid_.at(row).at(col); }
  QString Warning(int row, int col) const { return warnings_.at(row).at(col); }
  const std::vector<Progress>& progress() const { return progress_; }
  const std::vector<QString>& ends() const { return ends_; }
  const std::vector<CellWrite>& writes() const { return writes_; }
  bool firstColumnLeftAligned() const { return leftAligned_; }

  // Indexes run from 0 to 89; any other index makes at() throw std::out_of_range.
  QString EngineCaption(int index) const override { return captions.at(index); }
  bool EngineTicked(int index) const override { return ticked.at(index); }
  QString SearchWordsText() const override { return searchWords; }
  QString WebSiteText() const override { return webSite; }
  void LoadResults() override {}
  void SetResultsColWidth(int, int) override {}
  // Only the last call counts: true when it named column 0.
  void SetResultsColumnLeftAligned(int col) override { leftAligned_ = col == 0; }
  void SetResultsCell(int row, int col, const QString& text) override;
  // A warning only replaces the cell's earlier warning; it is not added to writes.
  void SetResultsCellWarning(int row, int col, const QString& details) override {
    warnings_.at(row).at(col) = details;
  }
  // Unlike FakeResultsDisplay, written rows are not recorded.
  void ResultsRowWritten(int) override {}
  bool ResultsShown() const override { return shown; }
  void ShowRunProgress(const QString& text, long long pagesDone, long long pagesTotal) override {
    progress_.push_back({text, pagesDone, pagesTotal});
  }
  void ShowRunEnd(const QString& text) override { ends_.push_back(text); }

 private:
  using Grid = std::array<std::array<QString, RankscoutMod::kResultsColumns>, RankscoutMod::kResultsRows>;
  Grid grid_;
  Grid warnings_;
  std::vector<Progress> progress_;
  std::vector<QString> ends_;
  std::vector<CellWrite> writes_;
  bool leftAligned_ = false;
};

}  // namespace testsupport
