/*
 * Checks the exact printable form that control characters, invisible characters and malformed
 * bytes take when text is shown, first bare through a table of cases and then between double
 * quotes.
 */
#include <gtest/gtest.h>

#include "Messages.h"

namespace {

using namespace std::string_literals;

TEST(Escaped, ShowsWhatPrintsNothingAndKeepsEveryOtherCharacter) {
  const struct {
    // A std::string keeps the NUL case whole; a char pointer would end it after three characters.
    std::string text;
    const char* shown;
  } cases[] = {
      {"TITLE.BMP", "TITLE.BMP"},
      {"\xE8\xA1\xA8.TXT", "\xE8\xA1\xA8.TXT"},  // 表 prints
      {"\x1b]2;T\x07\x1b[2J", "\\x1b]2;T\\x07\\x1b[2J"},
      {"ok\rEVIL", "ok\\rEVIL"},
      {"a\nb\tc", "a\\nb\\tc"},
      {"nul\0x"s, "nul\\x00x"},
      {"del\x7F", "del\\x7f"},
      {"c1\xC2\x85", "c1\\u0085"},
      {"rtl\xE2\x80\xAEgpj.exe", "rtl\\u202egpj.exe"},
      {"line\xE2\x80\xA8sep", "line\\u2028sep"},
      {"bom\xEF\xBB\xBF", "bom\\ufeff"},
      {"tag\xF3\xA0\x80\x81", "tag\\U000e0001"},
      {"no utf-8 \xFF\xC3", "no utf-8 \\xff\\xc3"},
      {"back\\slash", "back\\\\slash"},
      {"\\x1b", "\\\\x1b"},  // typed as text, told apart from an escape
  };
  for (const auto& c : cases) EXPECT_EQ(c.shown, zarv::Escaped(c.text)) << c.shown;
  // Here false leaves the backslash single, while the control byte is still escaped.
  EXPECT_EQ("a\\b\\x1b", zarv::Escaped("a\\b\x1b", false));
}

TEST(Escaped, QuotedTellsAQuoteInsideFromItsEnd) {
  EXPECT_EQ("\"a\\\" b\\n\"", zarv::Quoted("a\" b\n"));
  EXPECT_EQ("\"a\\\\b\\x1b\"", zarv::QuotedName("a\\b\x1b"));
}

}  // namespace
