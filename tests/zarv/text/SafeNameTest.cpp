/*
 * Checks how a decoded entry name becomes a file name that Windows accepts, and how a number is
 * worked into such a name. Both tests convert UTF-8 literals for the call and convert the result
 * back to compare it.
 */
#include <gtest/gtest.h>

#include "SafeName.h"
#include "Utf8.h"

namespace zarv {

namespace {

TEST(SafeName, AppliesRulesOneToThreeInOrder) {
  const struct {
    const char* decoded;
    const char* file;
    // True exactly in the cases where the file name differs from the decoded one.
    bool renamed;
  } cases[] = {
      {"TITLE.BMP", "TITLE.BMP", false},
      {"\xE8\xA1\xA8.TXT", "\xE8\xA1\xA8.TXT", false},
      {"a<b>c:d\"e/f\\g|h?i*j", "a_b_c_d_e_f_g_h_i_j", true},  // rule 1
      {"TAB\tEND\x1F", "TAB_END_", true},
      {"NAME. .", "NAME___", true},  // rule 2
      {"..", "__", true},
      {"", "_", true},
      {"CON", "_CON", true},  // rule 3
      {"nul.txt", "_nul.txt", true},
      {"Com1.a.b", "_Com1.a.b", true},
      {"LPT9", "_LPT9", true},
      {"conin$", "_conin$", true},
      {"CONOUT$.LOG", "_CONOUT$.LOG", true},
      {"AUX  .DAT", "_AUX  .DAT", true},
      {"CON ", "CON_", true},  // rule 2 first: no device any more
      {"COM0", "COM0", false},
      {"LPT10", "LPT10", false},
      {"CONSOLE", "CONSOLE", false},
      {"\xEF\xBC\xA3ON", "\xEF\xBC\xA3ON", false},  // a fullwidth C is no device
  };
  for (const auto& c : cases) {
    const SafeName safe = MakeSafeName(DecodeUtf8(c.decoded));
    EXPECT_EQ(c.file, EncodeUtf8(safe.name)) << c.decoded;
    EXPECT_EQ(c.renamed, safe.renamed) << c.decoded;
  }
}

TEST(SafeName, NumbersBeforeTheLastDotUnlessItIsTheFirstCharacter) {
  const struct {
    const char* name;
    std::uint32_t number;
    const char* numbered;
  } cases[] = {
      {"TITLE.BMP", 2, "TITLE (2).BMP"}, {"A.B.C", 3, "A.B (3).C"}, {"README", 2, "README (2)"},
      {".hidden", 2, ".hidden (2)"},     {".a.b", 12, ".a (12).b"}, {"_", 2, "_ (2)"},
  };
  // In .a.b the last dot is at index 2, so the number goes before it; in .hidden the only dot is
  // at index 0, so the number goes to the end.
  for (const auto& c : cases) {
    EXPECT_EQ(c.numbered, EncodeUtf8(NumberedName(DecodeUtf8(c.name), c.number))) << c.name;
  }
}

}  // namespace

}  // namespace zarv
