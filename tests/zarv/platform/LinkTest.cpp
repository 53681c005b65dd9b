// Native only: links that a target name may hold.
#include <gtest/gtest.h>

#include <filesystem>

#include "Platform.h"
#include "TestFolder.h"

namespace zarv {

namespace {

// The link's target does not exist, so a create that followed the link would succeed and leave a
// file called "elsewhere". The link itself must count as a name already taken.
TEST(Links, ANewFileIsNeverCreatedThroughALinkEvenADanglingOne) {
  TestFolder folder("link-create");
  std::filesystem::create_symlink("elsewhere", std::filesystem::u8path(folder / "name"));
  platform::File file;
  EXPECT_TRUE(platform::IsAlreadyThere(platform::CreateNew(folder / "name", &file)));
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::u8path(folder / "elsewhere")));
}

// Reading "name" alone would not tell the two outcomes apart, since it gives "new" even if the
// link was followed. The unchanged "kept" and the kind of "name" show that the link was replaced.
TEST(Links, RenamingOverALinkReplacesTheLinkNotWhatItNames) {
  TestFolder folder("link-rename");
  folder.Write("kept", "kept");
  folder.Write("new", "new");
  std::filesystem::create_symlink("kept", std::filesystem::u8path(folder / "name"));
  ASSERT_EQ(platform::DONE, platform::RenameOver(folder / "new", folder / "name"));
  EXPECT_EQ("kept", ReadWhole(folder / "kept"));
  EXPECT_EQ("new", ReadWhole(folder / "name"));
  EXPECT_EQ(platform::PathKind::File, platform::KindOf(folder / "name"));
}

// Both names lead to the bytes of "kept", so a rewrite through either would change a file reached
// under another name. The last check shows that the refused calls did not cut it short either.
TEST(Links, NoFileIsRewrittenThroughALinkNorUnderOneOfSeveralNames) {
  TestFolder folder("link-rewrite");
  folder.Write("kept", "kept");
  std::filesystem::create_symlink("kept", std::filesystem::u8path(folder / "symbolic"));
  std::filesystem::create_hard_link(std::filesystem::u8path(folder / "kept"),
                                    std::filesystem::u8path(folder / "hard"));
  platform::File file;
  EXPECT_FALSE(platform::OpenPlainFileToRewrite(folder / "symbolic", 0, &file));
  EXPECT_FALSE(platform::OpenPlainFileToRewrite(folder / "hard", 0, &file));
  EXPECT_EQ("kept", ReadWhole(folder / "kept"));
}

}  // namespace

}  // namespace zarv
