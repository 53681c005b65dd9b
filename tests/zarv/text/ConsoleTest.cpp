// The messages a run keeps for its closing JSON document, on both builds.
#include <gtest/gtest.h>

#include "Console.h"

namespace zarv {

namespace {

TEST(Console, ARunsMessagesAreKeptUntilItEndsAndNoneReachTheNextRun) {
  PrintError("first run's error");
  PrintNotice(Weight::Note, "first run's note");
  ASSERT_EQ(2u, RunMessages().size());
  EXPECT_EQ("first run's error", RunMessages()[0].text);
  EXPECT_EQ(Weight::Note, RunMessages()[1].weight);
  EndRun();
  EXPECT_TRUE(RunMessages().empty());
  PrintWarning("second run's warning");
  ASSERT_EQ(1u, RunMessages().size());
  EXPECT_EQ("second run's warning", RunMessages()[0].text);
  EndRun();
}

}  // namespace

}  // namespace zarv
