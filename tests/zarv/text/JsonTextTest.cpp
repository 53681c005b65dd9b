/*
 * Checks that text becomes a quoted JSON string with exact escapes and that bytes become lowercase
 * hex, both appended to what the output string already holds.
 */
#include <gtest/gtest.h>

#include <string>

#include "Hex.h"
#include "JsonText.h"

namespace zarv {
namespace {

TEST(JsonText, QuotesEscapesOnlyWhatJsonNeeds) {
  const struct {
    std::string text;
    std::string json;
  } cases[] = {
      {"", R"("")"},
      {"plain.bin", R"("plain.bin")"},
      {"a\"b", R"("a\"b")"},
      {"\\", R"("\\")"},
      {"\x1b[2J", R"("\u001b[2J")"},
      {std::string("a\0b", 3), R"("a\u0000b")"},
      {"\n\"\x7f\xff", "\"\\u000a\\\"\x7f\xff\""},
      {"end\x1f", R"("end\u001f")"},
  };
  for (const auto& c : cases) {
    std::string json = "[";
    AppendJsonString(&json, c.text);
    EXPECT_EQ(json, "[" + c.json) << c.json;
    // The predicted length counts both quotes and the full width of an escape: a, NUL, b gives 2 +
    // 1 + 6 + 1 = 10.
    EXPECT_EQ(c.json.size(), JsonStringLength(c.text)) << c.json;
  }
}

TEST(JsonText, HexAppendsTwoDigitsPerByte) {
  const std::uint8_t bytes[] = {0x00, 0x9f, 0xa0, 0xff};
  std::string hex = "x";
  AppendHex(&hex, bytes, sizeof bytes);
  EXPECT_EQ(hex, "x009fa0ff");
  EXPECT_EQ(HexOf(bytes, 0), "");
}

}  // namespace
}  // namespace zarv
