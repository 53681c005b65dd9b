// The window's texts in the user's UI language, chosen by Windows from the
// resources: English, or Japanese on a Japanese system.
#include <gtest/gtest.h>

#include "TestFiles.h"
#include "ZarvwSession.h"

namespace zarvw_e2e {
namespace {

const int OPEN = 1001, EXTRACT_SELECTED = 1020, PACK = 1003, PROBLEMS = 2003;

TEST(UiLanguage, TextsFollowTheUsersLanguage) {
  e2e::TempFolder folder("zarvw-language");
  ZarvwSession zarvw;
  ASSERT_TRUE(zarvw.Start("", folder.Path()));
  const bool japanese = PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_JAPANESE;
  if (japanese) {
    EXPECT_EQ(L"開く...", zarvw.TextOf(OPEN));
    EXPECT_EQ(L"選択を展開...", zarvw.TextOf(EXTRACT_SELECTED));
    EXPECT_EQ(L"フォルダーをパック...", zarvw.TextOf(PACK));
    EXPECT_EQ(0u, zarvw.TextOf(PROBLEMS).find(L"アーカイブが開かれていません。"));
  } else {
    EXPECT_EQ(L"Open...", zarvw.TextOf(OPEN));
    EXPECT_EQ(L"Extract selected...", zarvw.TextOf(EXTRACT_SELECTED));
    EXPECT_EQ(L"Pack a folder...", zarvw.TextOf(PACK));
    EXPECT_EQ(0u, zarvw.TextOf(PROBLEMS).find(L"No archive open."));
  }
  EXPECT_FALSE(zarvw.Enabled(EXTRACT_SELECTED));
}

}  // namespace
}  // namespace zarvw_e2e
