#include "WindowsNames.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// The code points as U+XXXX, so a failure shows names that are no ASCII.
std::string Shown(std::u32string_view name) {
  std::string shown;
  for (char32_t character : name) {
    char unit[12];
    std::snprintf(unit, sizeof(unit), "U+%04X ", static_cast<unsigned>(character));
    shown += unit;
  }
  return shown;
}

TEST(WindowsNames, RefusesControlsAndTheNineReservedCharactersOnly) {
  const struct {
    char32_t character;
    bool refused;
  } cases[] = {
      {0, true},       {1, true},       {0x09, true},    {0x1F, true},      {U'<', true},
      {U'>', true},    {U':', true},    {U'"', true},    {U'/', true},      {U'\\', true},
      {U'|', true},    {U'?', true},    {U'*', true},    {U' ', false},     {U'.', false},
      {U'A', false},   {U'~', false},   {0x7F, false},   {0x80, false},     {0xA5, false},
      {0xFF3C, false}, {0xFF1A, false}, {0x3000, false}, {0x10FFFF, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.refused, hed::IsRefusedByWindows(c.character)) << Shown({&c.character, 1});
  }
}

TEST(WindowsNames, DropsOnlyAnAsciiDotOrSpaceAtTheEnd) {
  const struct {
    char32_t character;
    bool dropped;
  } cases[] = {
      {U'.', true},  {U' ', true},    {U'_', false},   {0, false},
      {0xA0, false}, {0x3000, false}, {0xFF0E, false}, {0x3002, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.dropped, hed::IsDroppedAtEnd(c.character)) << Shown({&c.character, 1});
  }
}

TEST(WindowsNames, DeviceNamesAreTheStemBeforeTheFirstDotInAnyCase) {
  const struct {
    std::u32string_view name;
    bool device;
  } cases[] = {
      {U"CON", true},
      {U"prn", true},
      {U"Aux", true},
      {U"NUL", true},
      {U"nul.txt", true},
      {U"NUL.tar.gz", true},
      {U"NUL .TXT", true},
      {U"NUL  ", true},
      {U"CON.", true},
      {U"COM1", true},
      {U"com9.log", true},
      {U"LPT1", true},
      {U"Lpt9", true},
      {U"CONIN$", true},
      {U"conout$.x", true},
      {U"", false},
      {U"CONSOLE", false},
      {U"CON_", false},
      {U"NULL.TXT", false},
      {U"COM0", false},
      {U"COM10", false},
      {U"LPT", false},
      {U"XCON", false},
      {U"A.CON", false},
      {U" CON", false},
      {U".CON", false},
      {U"CONIN", false},
      {U"CONOUT$$", false},
      {U"\uFF23\uFF2F\uFF2E", false},
      {U"CO\u00D1", false},
      {U"COM\u0661", false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.device, hed::IsDeviceName(c.name)) << Shown(c.name);
}

TEST(WindowsNames, TheLastPartOfAPathFollowsItsLastSeparatorOrColon) {
  const struct {
    std::u32string_view path;
    std::u32string_view last;
  } cases[] = {
      {U"PACK.DAT", U"PACK.DAT"},
      {U"sub\\NUL", U"NUL"},
      {U"C:CON", U"CON"},
      {U"a/b\\c.dat", U"c.dat"},
      {U"a\\b/c", U"c"},
      {U"dir\\", U""},
      {U"", U""},
      {U"\uFF3CNUL", U"\uFF3CNUL"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.last, hed::LastPathPart(c.path)) << Shown(c.path);
  }
}

}  // namespace
