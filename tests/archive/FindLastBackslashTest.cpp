#include <windows.h>
#include <gtest/gtest.h>

#include "CString.h"
#include "FindLastBackslash.h"

namespace {
struct BackslashCase {
  const char* path;
  int position;
};

// The same rule for the helper and the string class's reverse search.
void ExpectLastBackslash(const BackslashCase& c) {
  EXPECT_EQ(c.position, FindLastBackslash(c.path)) << c.path;
  EXPECT_EQ(c.position, CString(c.path).ReverseFind('\\')) << c.path;
}
}  // namespace

TEST(LastBackslash, SkipsTrailBytesUnderCodePage932) {
  ASSERT_EQ(932u, GetACP());
  const BackslashCase cases[] = {
      {"C:\\ARC\\SET1.HED", 6},
      {"SET1.HED", -1},
      {"", -1},
      {"\\", 0},
      {"C:\\\x95\x5C.HED", 2},    // 表.HED
      {"\x95\x5C\x83\x5C", -1},   // 表ソ
      {"\x83\x5C\\\x95\x5C", 2},  // ソ\表
      {"A\\\x95", 1},             // a lead byte at the end stands alone
      {"\x81\x40\\X", 2},
  };
  for (const BackslashCase& c : cases) ExpectLastBackslash(c);
}

TEST(LastBackslash, IsAPlainSearchUnderASingleByteCodePage) {
  ASSERT_EQ(1252u, GetACP());
  const BackslashCase cases[] = {
      {"C:\\ARC\\SET1.HED", 6},
      {"SET1.HED", -1},
      {"C:\\\x95\x5C.HED", 4},
      {"\x95\x5C\x83\x5C", 3},
  };
  for (const BackslashCase& c : cases) ExpectLastBackslash(c);
}
