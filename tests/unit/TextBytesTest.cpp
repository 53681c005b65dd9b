// Every Japanese text the program shows, pinned to its code page 932 bytes.
// A text of another part gets a row of its own.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "ArchiveTestSupport.h"
#include "FatalMessages.h"

namespace {
struct TextRow {
  const char* what;
  // Compared up to its first NUL, because AsHex takes it as a std::string. The pattern part of a
  // filter is therefore not checked here.
  const char* text;
  // The expected bytes as pairs of hex digits; the spacing between pairs may vary from row to row.
  const char* hex;
};

const TextRow texts[] = {
    {"FATAL_OPEN format", FATAL_OPEN_FORMAT,
     "83 74 83 40 83 43 83 8B 25 73 82 F0 8A 4A 82 AF 82 DC 82 B9 82 F1"},
    {"FATAL_READ format", FATAL_READ_FORMAT,
     "83 74 83 40 83 43 83 8B 25 73 82 A9 82 E7 93 C7 82 DD 8D 9E 82 DF 82 DC 82 B9 82 F1"},
    {"FATAL_OPEN_READ format", FATAL_OPEN_READ_FORMAT,
     "83 74 83 40 83 43 83 8B 25 73 82 F0 93 C7 82 DD 8D 9E 82 DD 83 82 81 5B 83 68 82 C5 8A 4A 82 AF"
     "82 DC 82 B9 82 F1"},
    {"FATAL_WRITE format", FATAL_WRITE_FORMAT,
     "83 74 83 40 83 43 83 8B 25 73 82 C9 8F 91 82 AB 8D 9E 82 DF 82 DC 82 B9 82 F1"},
    {"FATAL_OPEN_WRITE format", FATAL_OPEN_WRITE_FORMAT,
     "83 74 83 40 83 43 83 8B 25 73 82 F0 8F 91 82 AB 8D 9E 82 DD 83 82 81 5B 83 68 82 C5 8A 4A 82 AF"
     "82 DC 82 B9 82 F1"},
    {"fatal suffix", FATAL_SUFFIX, "0A 8F 49 97 B9 82 B5 82 DC 82 B7"},
    {"fatal caption", FATAL_CAPTION, "45 72 72 6F 72"},
};

// Gives two capital digits for each byte with one space between bytes: the bytes 0A and 41 become
// "0A 41", and an empty string stays empty.
std::string AsHex(const std::string& bytes) {
  std::string hex;
  // Room for a space, two digits and the closing NUL.
  char digits[4];
  // The bytes are taken as unsigned because a negative char would be widened to an int with its
  // high bits set and print as more than two digits.
  for (unsigned char byte : bytes) {
    std::snprintf(digits, sizeof(digits), hex.empty() ? "%02X" : " %02X", byte);
    hex += digits;
  }
  return hex;
}
}  // namespace

TEST(TextBytes, EveryTextIsItsCodePage932Bytes) {
  for (const TextRow& row : texts) {
    // The row's digits are turned into bytes and back so that both sides are spaced alike. Two
    // rows join their literals as "AF82", and comparing with row.hex itself would fail there. A
    // mismatch is also printed as readable hex.
    EXPECT_EQ(AsHex(Hex(row.hex)), AsHex(row.text)) << row.what;
  }
}

// The byte test looks at the constants alone and would still pass if two kinds were given each
// other's format; this one ties each kind to its constant.
TEST(TextBytes, EachKindHasItsOwnFormat) {
  EXPECT_STREQ(FATAL_OPEN_FORMAT, FatalFormat(FATAL_OPEN));
  EXPECT_STREQ(FATAL_READ_FORMAT, FatalFormat(FATAL_READ));
  EXPECT_STREQ(FATAL_OPEN_READ_FORMAT, FatalFormat(FATAL_OPEN_READ));
  EXPECT_STREQ(FATAL_WRITE_FORMAT, FatalFormat(FATAL_WRITE));
  EXPECT_STREQ(FATAL_OPEN_WRITE_FORMAT, FatalFormat(FATAL_OPEN_WRITE));
  // A number that is no kind must give null rather than some default text. 0 is also the kind the
  // run tests record when no report came.
  for (int other : {0, 6, -1}) EXPECT_EQ(nullptr, FatalFormat(other)) << other;
}
