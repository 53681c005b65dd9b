/*
 * Checks how the paths of a run are put together: the data file's path from the index file's
 * folder, and each output path from a folder and an entry's 16-byte name field. One OutputPath is
 * started once per folder and then takes one name after another, so the tests also look for
 * remains of an earlier name.
 */
#include <windows.h>
#include <gtest/gtest.h>

#include <cstring>

#include "IndexFormat.h"
#include "OutputPath.h"

TEST(DataPath, IsTheDataNameInTheIndexFilesFolder) {
  const struct {
    const char* indexPath;
    const char* dataName;
    const char* dataPath;
  } cases[] = {
      {"C:\\ARC\\SET1.HED", "PACK.DAT", "C:\\ARC\\PACK.DAT"},
      {"SET1.HED", "PACK.DAT", "PACK.DAT"},
      {"\\SET1.HED", "PACK.DAT", "\\PACK.DAT"},
      {"C:\\%s%d\\SET1.HED", "%s.DAT", "C:\\%s%d\\%s.DAT"},
      {"C:\\\x95\x5C.HED", "PACK.DAT", "C:\\PACK.DAT"},
  };
  // The last row depends on this: under 932 its 5C is the second byte of a character, so the
  // folder ends at "C:\" and not after that byte.
  ASSERT_EQ(932u, GetACP());
  for (const auto& c : cases) {
    CString dataPath;
    ComposeDataPath(&dataPath, c.indexPath, c.dataName);
    EXPECT_STREQ(c.dataPath, dataPath) << c.indexPath;
  }
}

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
    // Copies exactly 16 bytes, so "SIXTEEN_BYTES.ABCDEF" arrives as "SIXTEEN_BYTES.AB" with no NUL
    // to end it.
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
