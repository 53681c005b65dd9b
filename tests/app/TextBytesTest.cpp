// Every Japanese text the program shows, pinned to its code page 932 bytes.
// A text of another part gets a row of its own.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "ArchiveTestSupport.h"
#include "CWinApp.h"
#include "ExtractWorker.h"
#include "FatalMessages.h"

namespace {
// The row's text is the program's own constant; hex spells the bytes expected of it, and what
// names the row when they differ.
struct TextRow {
  const char* what;
  const char* text;
  const char* hex;
};

const TextRow texts[] = {
    {"FATAL_OPEN format", FATAL_OPEN_FORMAT,
     "83 74 83 40 83 43 83 8B 25 73 82 F0 8A 4A 82 AF 82 DC 82 B9 82 F1"},
    {"FATAL_READ format", FATAL_READ_FORMAT,
     "83 74 83 40 83 43 83 8B 25 73 82 A9 82 E7 93 C7 82 DD 8D 9E 82 DF 82 DC 82 B9 82 F1"},
    {"FATAL_OPEN_READ format", FATAL_OPEN_READ_FORMAT,
     "83 74 83 40 83 43 83 8B 25 73 82 F0 93 C7 82 DD 8D 9E 82 DD 83 82 81 5B 83 68 82 C5 8A 4A 82 "
     "AF"
     "82 DC 82 B9 82 F1"},
    {"FATAL_WRITE format", FATAL_WRITE_FORMAT,
     "83 74 83 40 83 43 83 8B 25 73 82 C9 8F 91 82 AB 8D 9E 82 DF 82 DC 82 B9 82 F1"},
    {"FATAL_OPEN_WRITE format", FATAL_OPEN_WRITE_FORMAT,
     "83 74 83 40 83 43 83 8B 25 73 82 F0 8F 91 82 AB 8D 9E 82 DD 83 82 81 5B 83 68 82 C5 8A 4A 82 "
     "AF"
     "82 DC 82 B9 82 F1"},
    {"fatal suffix", FATAL_SUFFIX, "0A 8F 49 97 B9 82 B5 82 DC 82 B7"},
    {"fatal caption", FATAL_CAPTION, "45 72 72 6F 72"},
    // A filter's first text is its description; the pattern follows its NUL.
    {"index filter", IndexFilter, "93 FC 97 CD 83 66 81 5B 83 5E 28 2A 2E 48 45 44 29"},
    {"index title", IndexTitle, "93 FC 97 CD 83 74 83 48 83 8B 83 5F 91 49 91 F0"},
    {"output filter", OutputFilter, "8F 6F 97 CD 83 66 81 5B 83 5E 28 2A 2E 2A 29"},
    {"output title", OutputTitle, "8F 6F 97 CD 83 74 83 48 83 8B 83 5F 91 49 91 F0"},
    {"not-found text", NotFoundText,
     "83 74 83 40 83 43 83 8B 82 AA 8C A9 82 C2 82 A9 82 E8 82 DC 82 B9 82 F1 0A 92 86 8E 7E 82 B5 "
     "82 "
     "DC 82 B7 82 A9 3F"},
    {"not-found caption", NotFoundCaption,
     "83 74 83 40 83 43 83 8B 82 AA 8C A9 82 C2 82 A9 82 E8 82 DC 82 B9 82 F1"},
    {"completion text", DoneText, "89 F0 93 80 8A AE 97 B9 21"},
    {"format-differs text", FormatDiffersText,
     "83 74 83 40 83 43 83 8B 8C 60 8E AE 82 AA 88 E1 82 A2 82 DC 82 B7 81 42 89 F0 93 80 82 C5 82 "
     "AB "
     "82 DC 82 B9 82 F1 81 42"},
    {"format-differs caption", FormatDiffersCaption,
     "83 74 83 40 83 43 83 8B 8C 60 8E AE 82 AA 88 E1 82 A2 82 DC 82 B7"},
    {"stopped text", StoppedText, "89 F0 93 80 82 F0 92 86 8E 7E 82 B5 82 DC 82 B5 82 BD 81 42"},
    {"stopped caption", StoppedCaption, "89 F0 93 80 92 86 8E 7E"},
    // Half-width katakana stay single bytes.
    {"help failure", HelpLaunchFailedText,
     "CD D9 CC DF 82 CC 8B 4E 93 AE 82 C9 8E B8 94 73 82 B5 82 DC 82 B5 82 BD 81 42"},
};

// Spells bytes as upper-case pairs parted by single spaces, such as "83 74", so a failed
// comparison can be read byte by byte.
std::string AsHex(const std::string& bytes) {
  std::string hex;
  // A space, two digits and the closing NUL fill the four characters exactly.
  char digits[4];
  // Unsigned matters: where char is signed, 83 would widen to a negative int and print as
  // FFFFFF83, cut off by the buffer.
  for (unsigned char byte : bytes) {
    std::snprintf(digits, sizeof(digits), hex.empty() ? "%02X" : " %02X", byte);
    hex += digits;
  }
  return hex;
}
}  // namespace

TEST(TextBytes, EveryTextIsItsCodePage932Bytes) {
  for (const TextRow& row : texts) {
    // The expected hex goes through Hex and back to even out its spacing: where two literals join
    // without a space, the row holds "AF82" and comes back as "AF 82". The text becomes a
    // std::string that ends at its first NUL, so a filter's pattern takes no part in the
    // comparison.
    EXPECT_EQ(AsHex(Hex(row.hex)), AsHex(row.text)) << row.what;
  }
}

// The byte table looks at the constants only, so two formats swapped between kinds would pass
// there; this ties each kind to its constant.
TEST(TextBytes, EachKindHasItsOwnFormat) {
  EXPECT_STREQ(FATAL_OPEN_FORMAT, FatalFormat(FATAL_OPEN));
  EXPECT_STREQ(FATAL_READ_FORMAT, FatalFormat(FATAL_READ));
  EXPECT_STREQ(FATAL_OPEN_READ_FORMAT, FatalFormat(FATAL_OPEN_READ));
  EXPECT_STREQ(FATAL_WRITE_FORMAT, FatalFormat(FATAL_WRITE));
  EXPECT_STREQ(FATAL_OPEN_WRITE_FORMAT, FatalFormat(FATAL_OPEN_WRITE));
  // Numbers that name no kind must give null, not some default format.
  for (int other : {0, 6, -1}) EXPECT_EQ(nullptr, FatalFormat(other)) << other;
}
