#include "cli/parallel_run.h"
#include "search/engine_definition.h"

#include <QTimer>

#include <gtest/gtest.h>

namespace {

using namespace RankscoutMod;

TEST(ParallelRun, PagesThatFailAtOnceAreNotWaitedFor) {
  // No host: every address fails before any request, so each page is
  // complete as soon as it is asked for.
  const EngineDefinition nowhere{"Nowhere", 10, LastPage::StepTimesPagesPlusStep, "", {Text("/search")}};
  cli::ParallelRun run({{"Nowhere", &nowhere, "red shoes"}, {"Nowhere", &nowhere, "blue shoes"}}, "example.com",
                       1, 8);
  bool eventsRan = false;
  QTimer::singleShot(0, [&] { eventsRan = true; });
  run.Run();
  EXPECT_FALSE(eventsRan);
  for (const cli::EngineResult& result : run.results()) {
    EXPECT_TRUE(result.finished);
    ASSERT_EQ(result.outcomes.size(), 2u);
    EXPECT_EQ(result.outcomes[1].reason, "error: not a web address");
  }
  EXPECT_TRUE(run.NoPageRead());
}

}  // namespace
