// The platform layer on both builds: the Windows one under Wine.
#include "Platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "TestFolder.h"

namespace zarv {

namespace {

// Joined here rather than by zarv's own path joining, so these tests stand on
// the platform layer alone.
std::string Joined(const std::string& folder, const std::string& name) {
  // Names are UTF-8 on both builds, and u8path converts them to the system's own form, which a
  // plain path constructor need not do on Windows.
  return (std::filesystem::u8path(folder) / std::filesystem::u8path(name)).u8string();
}

// Gives the first error of creating or writing. The file is closed after a failed write as well,
// while a failed create leaves nothing to close.
platform::ErrorCode WriteNew(const std::string& path, const std::string& bytes) {
  platform::File file;
  platform::ErrorCode error = platform::CreateNew(path, &file);
  if (error != platform::DONE) return error;
  error = platform::Write(file, bytes.data(), bytes.size());
  platform::Close(&file);
  return error;
}

TEST(Platform, CreatesReplacesListsAndRemovesFilesBeyond260Characters) {
  TestFolder folder("long");
  std::string deep = folder.Path();
  // Four names of 90 characters make 360 before any separator. Each name stays short enough for
  // common file systems, so it is the whole path that is long and no single part.
  for (int level = 0; level < 4; ++level) deep = Joined(deep, std::string(90, 'a' + level));
  ASSERT_GT(std::filesystem::absolute(std::filesystem::u8path(deep)).u8string().size(), 360u);
  ASSERT_EQ(platform::DONE, platform::MakeFolders(deep));
  EXPECT_EQ(platform::PathKind::Folder, platform::KindOf(deep));

  const std::string target = Joined(deep, "\xE8\xA1\xA8.TXT");
  ASSERT_EQ(platform::DONE, WriteNew(target, "old"));
  // The second create must be refused, which leaves "old" in place for the rename below to
  // replace.
  EXPECT_TRUE(platform::IsAlreadyThere(WriteNew(target, "again")));
  const std::string temporary = Joined(deep, "new.tmp");
  ASSERT_EQ(platform::DONE, WriteNew(temporary, "new"));
  ASSERT_EQ(platform::DONE, platform::RenameOver(temporary, target));

  std::vector<std::string> names;
  ASSERT_EQ(platform::DONE, platform::ListFolder(deep, [&names](const std::string& name) {
              names.push_back(name);
            }));
  // One name in the list shows that the rename took "new.tmp" away, that the folder's own "." and
  // ".." are not given, and that names come back in UTF-8.
  EXPECT_EQ(std::vector<std::string>{"\xE8\xA1\xA8.TXT"}, names);
  platform::File file;
  ASSERT_EQ(platform::DONE, platform::OpenForReading(target, &file));
  char bytes[8] = {};
  std::size_t done = 0;
  // Eight bytes are asked for at offset 1 of a 3-byte file. Reaching the end is no error: the call
  // succeeds and done is 2.
  EXPECT_EQ(platform::DONE, platform::ReadAt(file, 1, bytes, sizeof bytes, &done));
  EXPECT_EQ("ew", std::string(bytes, done));
  platform::Close(&file);
  EXPECT_EQ(platform::DONE, platform::RemoveFile(target));
  EXPECT_EQ(platform::PathKind::Missing, platform::KindOf(target));
}

TEST(Platform, RewritesAPlainFileFromItsStartAndNoFolder) {
  TestFolder folder("rewrite");
  platform::File file;
  // The old contents are longer than, as long as and shorter than the 3 new bytes, and empty.
  // After "longer" nothing of its tail may remain behind "new".
  for (const char* old : {"longer", "old", "ol", ""}) {
    folder.Write("plain", old);
    ASSERT_TRUE(platform::OpenPlainFileToRewrite(folder / "plain", 3, &file)) << old;
    EXPECT_EQ(platform::DONE, platform::Write(file, "new", 3));
    EXPECT_EQ(platform::DONE, platform::Close(&file));
    EXPECT_EQ("new", ReadWhole(folder / "plain")) << old;
  }
  EXPECT_FALSE(platform::OpenPlainFileToRewrite(folder.Path(), 0, &file));
  EXPECT_FALSE(platform::OpenPlainFileToRewrite(folder / "none", 0, &file));
  // The refused call must not have created the file, since rewriting is for files that already
  // exist.
  EXPECT_EQ(platform::PathKind::Missing, platform::KindOf(folder / "none"));
}

// A folder must be refused with an error that has a description, and a missing file must be
// recognisable as not found.
TEST(Platform, OpensOnlyRegularFilesForReading) {
  TestFolder folder("regular");
  platform::File file;
  const platform::ErrorCode error = platform::OpenForReading(folder.Path(), &file);
  EXPECT_NE(platform::DONE, error);
  EXPECT_FALSE(platform::DescribeError(error).empty());
  EXPECT_TRUE(platform::IsNotFound(platform::OpenForReading(folder / "none", &file)));
}

// The real figures depend on the machine the test runs on, so only lower bounds are checked.
TEST(Platform, TellsTheVolumesFreeSpaceAndBlockSize) {
  TestFolder folder("room");
  std::uint64_t freeBytes = 0;
  std::uint64_t block = 0;
  ASSERT_EQ(platform::DONE, platform::FreeSpace(folder.Path(), &freeBytes, &block));
  EXPECT_GT(freeBytes, 0u);
  EXPECT_GE(block, 512u);
}

}  // namespace

}  // namespace zarv
