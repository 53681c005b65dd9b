// The lock on a folder that extract and pack write into, on both builds.
#include <gtest/gtest.h>

#include <memory>

#include "FolderLock.h"
#include "TestFolder.h"

namespace zarv {

namespace {

TEST(FolderLock, HoldsItsFolderWhileItLivesAndGivesItBackAfter) {
  TestFolder folder("lock");
  auto first = std::make_unique<FolderLock>();
  ASSERT_TRUE(first->Take(folder.Path()));
#ifndef _WIN32
  // Windows needs no lock: a file being written is open to no one else.
  EXPECT_FALSE(FolderLock().Take(folder.Path()));
#endif
  first.reset();
  FolderLock second;
  EXPECT_TRUE(second.Take(folder.Path()));
  // Taken again by the same lock, it is no second holder.
  EXPECT_TRUE(second.Take(folder.Path()));
}

}  // namespace

}  // namespace zarv
