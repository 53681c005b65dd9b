// Native only: the table both builds compare names with against glibc's
// simple upper-case mapping, over every character code page 932 can give.
#include <gtest/gtest.h>

#include <clocale>
#include <cwctype>
#include <string>
#include <vector>

#include "CaseFold.h"
#include "Cp932.h"

namespace zarv {

namespace {

// Every single byte, and every pair that begins with a lead byte.
std::vector<std::string> Cp932Sequences() {
  std::vector<std::string> sequences;
  for (int lead = 0; lead < 0x100; ++lead) {
    if (!IsCp932LeadByte(static_cast<unsigned char>(lead))) {
      sequences.push_back(std::string(1, static_cast<char>(lead)));
      continue;
    }
    for (int trail = 0; trail < 0x100; ++trail) {
      sequences.push_back({static_cast<char>(lead), static_cast<char>(trail)});
    }
  }
  return sequences;
}

TEST(CaseFoldTable, AgreesWithTheSystemsUpperCaseOnEveryCp932Character) {
  ASSERT_NE(nullptr, std::setlocale(LC_CTYPE, "C.UTF-8"));
  int characters = 0;
  for (const std::string& bytes : Cp932Sequences()) {
    const std::u32string decoded =
        DecodeCp932(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    if (decoded.size() != 1 || decoded[0] == NO_TEXT) continue;
    ++characters;
    const char32_t character = decoded[0];
    EXPECT_EQ(static_cast<char32_t>(std::towupper(static_cast<wint_t>(character))),
              FoldCase(character))
        << std::hex << static_cast<unsigned>(character);
  }
  EXPECT_GT(characters, 9000);  // the decoder really gave the table's characters
  std::setlocale(LC_CTYPE, "C");
}

}  // namespace

}  // namespace zarv
