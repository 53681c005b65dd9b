#include <windows.h>
#include <gtest/gtest.h>

#include "FolderPrefix.h"

TEST(ChoiceFolder, EndsAtTheLastSeparatorOfEitherKindAndHoldsBackslashesOnly) {
  ASSERT_EQ(932u, GetACP());
  const struct {
    const char* choice;
    const char* prefix;
  } cases[] = {
      {"C:\\OUT\\readme.txt", "C:\\OUT\\"},
      {"Z:/work/arc/SAMPLE.HED", "Z:\\work\\arc\\"},
      {"Z:\\work\\r4/out/keep.txt", "Z:\\work\\r4\\out\\"},
      {"Z:/work/out\\keep.txt", "Z:\\work\\out\\"},
      {"out/", "out\\"},
      {"*.*", ""},
      {"", ""},
      // 表 95 5C, ソ 83 5C: their trail bytes stay, and a slash after them still counts.
      {"C:/\x83\x5C\x95\x5C/\x95\x5C.HED", "C:\\\x83\x5C\x95\x5C\\"},
      {"\x95\x5C.HED", ""},
  };
  for (const auto& c : cases) EXPECT_STREQ(c.prefix, FolderPrefix(c.choice)) << c.choice;
}
