#pragma once

#include "app/main_window.h"
#include "app/search_view_adapter.h"
#include "results/frm_results.h"
#include "tests/support/message_box_recorder.h"
#include "tests/support/search_state_guard.h"

#include <QString>

#include <gtest/gtest.h>

namespace testsupport {

// A finished run in the shown results window, with the typed `searchWords`
// and `webSite`: Google found on pages 1 and 3, HotBot not found and, when
// the pages reach that far, its fourth page not answered.
class FinishedRun : public ::testing::Test {
 protected:
  FinishedRun(const QString& searchWords, const QString& webSite, double pagesToSearch);
  ~FinishedRun() override;

  // First, so it puts the state back after everything else has gone.
  SearchStateGuard searchState;
  frmMainForm main;
  SearchViewAdapter adapter;
  MessageBoxRecorder messages;
  frmResults* window = nullptr;
};

}  // namespace testsupport
