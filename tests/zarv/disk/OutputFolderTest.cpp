// The output folder's hold on its folder, on both builds.
#include <gtest/gtest.h>

#include <memory>

#include "OutputFolder.h"
#include "TestFolder.h"

namespace zarv {

namespace {

TEST(OutputFolder, HoldsItsFolderWhileItLivesAndGivesItBackAfter) {
  TestFolder folder("hold");
  auto first = std::make_unique<OutputFolder>(folder.Path());
  ASSERT_TRUE(first->Hold());
#ifndef _WIN32
  // Windows needs no hold: a file being written is open to no one else.
  EXPECT_FALSE(OutputFolder(folder.Path()).Hold());
#endif
  first.reset();
  OutputFolder second(folder.Path());
  EXPECT_TRUE(second.Hold());
  // A second hold by the same folder object is no second holder.
  EXPECT_TRUE(second.Hold());
}

}  // namespace

}  // namespace zarv
