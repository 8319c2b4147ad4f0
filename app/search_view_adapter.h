/*
 * Declares SearchViewAdapter, which answers SearchView's calls from a given main window and the
 * results window, as defined in search_view_adapter.cpp.
 */
#pragma once

#include "search/search_view.h"

class frmMainForm;

// Gives the search run the main window's boxes and the results window's grid.
class SearchViewAdapter : public RankscoutMod::SearchView {
 public:
  // Keeps only a reference, so the main window must outlive the adapter.
  explicit SearchViewAdapter(frmMainForm& main) : main_(main) {}

  QString EngineCaption(int index) const override;
  bool EngineTicked(int index) const override;
  QString SearchWordsText() const override;
  QString WebSiteText() const override;
  void LoadResults() override;
  void SetResultsColWidth(int col, int twips) override;
  void SetResultsColumnLeftAligned(int col) override;
  void SetResultsCell(int row, int col, const QString& text) override;
  void SetResultsCellWarning(int row, int col, const QString& details) override;
  void ResultsRowWritten(int row) override;
  bool ResultsShown() const override;
  void ShowRunProgress(const QString& text, long long pagesDone, long long pagesTotal) override;
  void ShowRunEnd(const QString& text) override;

 private:
  frmMainForm& main_;
};
