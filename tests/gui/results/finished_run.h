#pragma once

#include "results/frm_results.h"
#include "search/engine_boxes.h"
#include "tests/support/fake_web.h"
#include "tests/support/message_box_recorder.h"

#include <QString>

#include <gtest/gtest.h>

namespace testsupport {

// A finished run in the shown results window, asked with `searchWords` and
// `webSite` from the Google and HotBot boxes: Google found on pages 1 and 3,
// HotBot not found and, when the pages reach that far, its fourth page not
// read (the connection is lost).
class FinishedRun : public ::testing::Test {
 protected:
  FinishedRun(const QString& searchWords, const QString& webSite, double pagesToSearch);
  ~FinishedRun() override;

  RankscoutMod::SearchInputs inputs;
  FakeWeb web;
  ProxyThrough proxy{web};
  MessageBoxRecorder messages;
  frmResults* window = nullptr;
};

}  // namespace testsupport
