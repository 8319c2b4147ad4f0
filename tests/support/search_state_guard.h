#pragma once

#include "search/search_state.h"

#include <memory>

namespace RankscoutMod {
class SearchView;
}

namespace testsupport {

// Keeps the shared search state (and the search view) of a test to itself:
// saved when the guard is made, put back when it goes. Every test that
// touches the state holds one, so a test program passes in any order.
class SearchStateGuard {
 public:
  SearchStateGuard();
  ~SearchStateGuard();
  SearchStateGuard(const SearchStateGuard&) = delete;
  SearchStateGuard& operator=(const SearchStateGuard&) = delete;

 private:
  struct Saved;
  std::unique_ptr<Saved> saved_;
};

}  // namespace testsupport
