#pragma once

#include "search/ranking_run.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace testsupport {

// Keeps what a run tells its listener, in order, and passes each call on to
// `next` when given (the grid writer, say); `onPage` may act on each page as
// it starts (stop the run, say).
class RunRecorder : public RankscoutMod::RunListener {
 public:
  explicit RunRecorder(RankscoutMod::RunListener* next = nullptr) : next_(next) {}

  struct Page {
    std::size_t engine;
    long long page;
    QString url;
  };

  void PageStarting(const RankscoutMod::PageStart& start) override {
    pages.push_back({start.engine, start.page, start.url});
    if (next_) next_->PageStarting(start);
    if (onPage) onPage(pages.back());
  }
  void EngineStarting(std::size_t engine) override {
    started.push_back(engine);
    if (next_) next_->EngineStarting(engine);
  }
  void EngineFinished(std::size_t engine) override {
    finished.push_back(engine);
    if (next_) next_->EngineFinished(engine);
  }
  void RunEnded(RankscoutMod::RunEnd how) override {
    end = how;
    if (next_) next_->RunEnded(how);
  }

  // The addresses asked for the request's engine `engine`, in order.
  std::vector<QString> UrlsOf(std::size_t engine) const {
    std::vector<QString> urls;
    for (const Page& p : pages)
      if (p.engine == engine) urls.push_back(p.url);
    return urls;
  }

  std::vector<Page> pages;
  std::vector<std::size_t> started;
  std::vector<std::size_t> finished;
  std::optional<RankscoutMod::RunEnd> end;
  std::function<void(const Page&)> onPage;

 private:
  RankscoutMod::RunListener* next_;
};

}  // namespace testsupport
