#include "OutputPath.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(OutputPath, JoinsFolderAndNameDirectly) {
  const struct {
    const char* folder;
    const char* nameField;  // 16 bytes, no NUL needed
    const char* path;
  } cases[] = {
      {"C:\\OUT\\", "TITLE.BMP\0\0\0\0\0\0\0", "C:\\OUT\\TITLE.BMP"},
      {"", "TITLE.BMP\0\0\0\0\0\0\0", "TITLE.BMP"},
      {"C:\\OUT", "X\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", "C:\\OUTX"},
      {"D\\", "SIXTEEN_BYTES.ABCDEF", "D\\SIXTEEN_BYTES.AB"},
      {"D\\", "AB\0HIDDEN\0\0\0\0\0\0\0", "D\\AB"},
  };
  OutputPath path;
  for (const auto& c : cases) {
    StartOutputPath(&path, c.folder);
    ArchiveEntry entry = {};
    std::memcpy(entry.name, c.nameField, sizeof(entry.name));
    EXPECT_STREQ(c.path, PutEntryName(&path, entry)) << c.path;
  }
}

TEST(OutputPath, ShortNameAfterLongOneLeavesNothingBehind) {
  OutputPath path;
  StartOutputPath(&path, "F\\");
  ArchiveEntry entry = {};
  std::memcpy(entry.name, "LONGER_NAME.TXT", 15);
  PutEntryName(&path, entry);
  ArchiveEntry shorter = {};
  std::memcpy(shorter.name, "A", 1);
  EXPECT_STREQ("F\\A", PutEntryName(&path, shorter));
  EXPECT_STREQ("A", EntryNameOf(path));
}
