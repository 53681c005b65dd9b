// Runs on both builds: the Windows one decodes through the system's code
// page 932, the native one through glibc's iconv; both must give these.
#include <gtest/gtest.h>

#include <string>

#include "Cp932.h"
#include "SafeName.h"
#include "Utf8.h"

namespace zarv {

namespace {

std::u32string Decode(const std::string& bytes) {
  return DecodeCp932(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

TEST(NameDecoding, GivesWindowsCodePage932CharactersWhereTablesCommonlyDiffer) {
  const struct {
    const char* bytes;
    std::u32string characters;
  } cases[] = {
      {"\x95\x5C.TXT", U"\u8868.TXT"},  // 表: trail byte 0x5C is no backslash
      {"\x83\x7C", U"\u30DD"},          // ポ: trail byte 0x7C is no bar
      {"\x5C\x7E", U"\\~"},
      {"\x80", U"\u0080"},
      {"\xB1\xDF", U"\uFF71\uFF9F"},
      {"\x81\x5F", U"\uFF3C"},
      {"\x81\x60", U"\uFF5E"},
      {"\x81\x61", U"\u2225"},
      {"\x81\x7C", U"\uFF0D"},
      {"\x81\x91", U"\uFFE0"},
      {"\x81\x92", U"\uFFE1"},
      {"\x81\xCA", U"\uFFE2"},
      {"\x87\x40", U"\u2460"},  // NEC row 13
      {"\x87\x54", U"\u2160"},
      {"\x87\x90", U"\u2252"},
      {"\xED\x40", U"\u7E8A"},  // NEC-selected IBM extensions
      {"\xEE\xEF", U"\u2170"},
      {"\xEE\xF9", U"\uFFE2"},
      {"\xFA\x40", U"\u2170"},  // IBM extensions
      {"\xFA\x54", U"\uFFE2"},
      {"\xFA\x5B", U"\u2235"},
      {"\xFC\x4B", U"\u9ED1"},
      {"\xF0\x40", U"\uE000"},  // user-defined area
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EncodeUtf8(c.characters), NameText(Decode(c.bytes))) << c.bytes;
  }
}

TEST(NameDecoding, MarksEachByteThatFormsNoCharacterAndGoesOnAtTheNext) {
  const std::u32string X(1, NO_TEXT);
  const struct {
    std::string bytes;
    std::u32string decoded;
  } cases[] = {
      {"\xA0", X},
      {"\xFD\xFE\xFF", X + X + X},
      {"A\x81", U"A" + X},            // a lead byte at the end
      {"\x81\x20Z", X + U" Z"},       // a lead byte before a byte that is no trail
      {"\x81\x5C\x5C", U"\u2015\\"},  // a trail byte 0x5C, then a backslash
      {"\x85\x40", X + U"@"},         // a lead byte whose row holds no character
      {"\xEB\x40", X + U"@"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.decoded, Decode(c.bytes)) << c.bytes;
}

TEST(NameDecoding, ShowsNoTextAsReplacementCharacterAndFileNameAsUnderscore) {
  const std::u32string decoded = Decode(
      "\xA0"
      "A\xFF");
  EXPECT_EQ(
      "\xEF\xBF\xBD"
      "A\xEF\xBF\xBD",
      NameText(decoded));
  EXPECT_EQ(U"_A_", MakeSafeName(decoded).name);
}

}  // namespace

}  // namespace zarv
