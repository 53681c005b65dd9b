#include <windows.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "CString.h"

TEST(CStringText, FormatInsertsArgumentsWholeAndVerbatim) {
  const std::string longPath = "C:\\" + std::string(5000, 'x') + "\\%s%n%d.HED";
  CString text;
  text.Format("[%s]", longPath.c_str());
  EXPECT_EQ("[" + longPath + "]", std::string(text));
  EXPECT_EQ(static_cast<int>(longPath.size()) + 2, text.GetLength());

  text.Format("%s\\%s", "", "");
  EXPECT_STREQ("\\", text);
}

TEST(CStringText, AppendsAndCuts) {
  CString text("abc");
  text += "def";
  text += "";
  EXPECT_STREQ("abcdef", text);
  EXPECT_STREQ("abc", text.Left(3));
  EXPECT_STREQ("", text.Left(0));
  EXPECT_STREQ("", text.Left(-1));
  EXPECT_STREQ("abcdef", text.Left(99));
}

TEST(CStringText, BufferKeepsItsLengthUntilReleased) {
  CString text("ab");
  char* room = text.GetBuffer(10);
  EXPECT_EQ(2, text.GetLength());
  std::strcpy(room, "123456789");
  text.ReleaseBuffer();
  EXPECT_STREQ("123456789", text);
  EXPECT_EQ(9, text.GetLength());

  text.GetBuffer(0);
  text.ReleaseBuffer(4);
  EXPECT_STREQ("1234", text);

  char* fixed = text.GetBufferSetLength(6);
  EXPECT_EQ(6, text.GetLength());
  std::memcpy(fixed, "qwerty", 6);
  EXPECT_STREQ("qwerty", text);
}

TEST(CStringText, MissingResourceStringLoadsEmpty) {
  CString text("old");
  EXPECT_FALSE(text.LoadString(0xFFF0));
  EXPECT_TRUE(text.IsEmpty());
}
