#include <gtest/gtest.h>

#include "Cp932.h"
#include "Pattern.h"
#include "Utf8.h"

namespace zarv {

namespace {

TEST(Pattern, MatchesStarsAndQuestionMarksIgnoringCase) {
  const struct {
    const char* pattern;
    const char* name;
    bool matches;
  } cases[] = {
      {"*", "", true},
      {"*", "TITLE.BMP", true},
      {"*.bmp", "TITLE.BMP", true},
      {"*.bmp", "TITLE.BMP.WAV", false},
      {"T?TLE.*", "title.bmp", true},
      {"T?TLE.*", "TTLE.bmp", false},
      {"?", "\xE8\xA1\xA8", true},  // one character, however many bytes
      {"*A*B*", "xxAyyBzz", true},
      {"*A*B*", "xxByyAzz", false},
      {"a*a*a", "aaaa", true},
      {"a*a*a", "aa", false},
      {"\xEF\xBD\x81*", "\xEF\xBC\xA1X", true},  // fullwidth a, A
      {"\xCE\xB1", "\xCE\x91", true},            // Greek alpha
      {"\xD1\x91", "\xD0\x81", true},            // Cyrillic io
      {"TITLE", "TITLE.BMP", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.matches, MatchesPattern(DecodeUtf8(c.pattern), DecodeUtf8(c.name)))
        << c.pattern << " " << c.name;
  }
}

// A byte that is no text shows as U+FFFD; typing that selects it.
TEST(Pattern, TakesUFFFDForAByteThatIsNoText) {
  const std::u32string name = {U'x', NO_TEXT, U'.', U'B'};
  EXPECT_TRUE(MatchesPattern(DecodeUtf8("x\xEF\xBF\xBD.b"), name));
  EXPECT_TRUE(MatchesPattern(DecodeUtf8("*\xEF\xBF\xBD*"), name));
  EXPECT_FALSE(MatchesPattern(DecodeUtf8("\xEF\xBF\xBD*"), name));
  EXPECT_FALSE(MatchesPattern(DecodeUtf8("x\xEF\xBF\xBD"), DecodeUtf8("xy")));
}

}  // namespace

}  // namespace zarv
