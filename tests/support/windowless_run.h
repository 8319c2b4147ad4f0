#pragma once

#include "search/search_state.h"
#include "tests/support/fake_search_view.h"
#include "tests/support/search_state_guard.h"

#include <gtest/gtest.h>

namespace testsupport {

// A search run over a view without windows, with search words and a web site
// typed into its boxes and taken over as Find Ranking takes them.
class WindowlessRun : public ::testing::Test {
 protected:
  void SetUp() override {
    view.searchWords = "red shoes";
    view.webSite = "example.com";
    RankscoutMod::SearchWords = view.searchWords;
    RankscoutMod::WebSite = view.webSite;
  }

  // First, so it puts the state back after everything else has gone.
  SearchStateGuard searchState;
  FakeSearchView view;
};

}  // namespace testsupport
