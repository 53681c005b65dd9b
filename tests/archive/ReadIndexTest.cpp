#include <windows.h>
#include <gtest/gtest.h>

#include "ReadIndex.h"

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
  ASSERT_EQ(932u, GetACP());
  for (const auto& c : cases) {
    CString dataPath;
    ComposeDataPath(&dataPath, c.indexPath, c.dataName);
    EXPECT_STREQ(c.dataPath, dataPath) << c.indexPath;
  }
}
