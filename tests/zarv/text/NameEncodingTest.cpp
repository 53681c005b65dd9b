// Runs on both builds: the Windows one encodes through WideCharToMultiByte,
// the native one through glibc's iconv and the corrections where the two
// tables differ; both must give what Windows gives.
#include <gtest/gtest.h>

#include <string>

#include "Cp932.h"

namespace zarv {

namespace {

TEST(NameEncoding, GivesTheCodeWindowsGivesAndOneCodeOfTheSeveralSomeCharactersHave) {
  const struct {
    std::u32string name;
    const char* bytes;
  } cases[] = {
      {U"\u8868.TXT", "\x95\x5C.TXT"},  // 表: a trail byte 0x5C
      {U"\u30DD", "\x83\x7C"},
      {U"\\~", "\x5C\x7E"},
      {U"\uFF71", "\xB1"},
      {U"\u2015", "\x81\x5C"},
      {U"\uFF3C", "\x81\x5F"},
      {U"\uFF5E", "\x81\x60"},
      {U"\u2225", "\x81\x61"},
      {U"\u2252", "\x81\xE0"},  // also NEC row 13's 0x8790
      {U"\u2235", "\x81\xE6"},  // also 0x879A and 0xFA5B
      {U"\uFFE2", "\x81\xCA"},  // also 0xEEF9 and 0xFA54
      {U"\u2460", "\x87\x40"},
      {U"\u2160", "\x87\x54"},  // also 0xFA4A
      {U"\u2170", "\xFA\x40"},  // also 0xEEEF
      {U"\u7E8A", "\xFA\x5C"},  // also 0xED40
      {U"\uE000", "\xF0\x40"},
      {U"\u0080", "\x80"},  // the single bytes only Windows gives
      {U"\uF8F0", "\xA0"},
      {U"\uF8F1", "\xFD"},
      {U"\uF8F2", "\xFE"},
      {U"\uF8F3", "\xFF"},
  };
  for (const auto& c : cases) {
    std::string bytes;
    char32_t refused = 0;
    EXPECT_TRUE(EncodeCp932(c.name, &bytes, &refused)) << c.bytes;
    EXPECT_EQ(c.bytes, bytes);
  }
}

TEST(NameEncoding, RefusesEveryCharacterWindowsCannotEncodeExactly) {
  // The first nine glibc encodes, U+00A5 even as a backslash byte.
  const char32_t refused[] = {0x00A2, 0x00A3, 0x00A5, 0x00AC, 0x2014, 0x2016,  0x203E,
                              0x2212, 0x301C, 0x20AC, 0x00E9, 0xFFFD, 0x1F600, 0x0000};
  for (char32_t character : refused) {
    std::string bytes;
    char32_t found = 0;
    EXPECT_FALSE(EncodeCp932(std::u32string(U"A") + character + U"B", &bytes, &found))
        << std::hex << static_cast<unsigned>(character);
    EXPECT_EQ(character, found);
  }
}

}  // namespace

}  // namespace zarv
