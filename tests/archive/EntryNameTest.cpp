#include <windows.h>
#include <gtest/gtest.h>

#include <string>

#include "EntryName.h"

TEST(EntryName, RefusesNamesThatLeaveTheFolderOrChangeOnTheWay) {
  const char* const refused[] = {
      "A:B",      "A\\B", "A/B",  "..",     ".",         "NAME.",      "NAME ",    "A.TXT.",
      "CON",      "prn",  "Aux",  "NUL",    "nul.txt",   "NUL.tar.gz", "NUL .TXT", "COM1",
      "com9.log", "LPT1", "Lpt9", "CONIN$", "conout$.x", "A<B",        "A>B",      "A\"B",
      "A|B",      "A?",   "*.*",  "A\tB",   "\x01",      "A\x1F",      "",
  };
  for (const char* name : refused) EXPECT_TRUE(IsRefusedEntryName(name)) << name;
}

TEST(EntryName, AcceptsOrdinaryNamesAndNearDeviceNames) {
  const char* const accepted[] = {
      "TITLE.BMP", "A",    ".hidden", "...A", "A B",  "CONSOLE", "CON_",
      "NULL.TXT",  "COM0", "COM10",   "LPT",  "XCON", "A.CON",   "~$%&'()+,;=@[]^`{}",
      "\x7F",
  };
  for (const char* name : accepted) EXPECT_FALSE(IsRefusedEntryName(name)) << name;
}

TEST(EntryName, TakesTrailBytesAsPartOfTheirCharacter) {
  ASSERT_EQ(932u, GetACP());
  // ソ 83 5C, 表 95 5C, ポ 83 7C, ー 81 5B.
  for (const char* name : {"\x83\x5C", "\x95\x5C.TXT", "\x83\x7C", "A\x81\x5B"}) {
    EXPECT_FALSE(IsRefusedEntryName(name)) << name;
  }
  // A lead byte takes the next byte only: a separator after the character still counts.
  EXPECT_TRUE(IsRefusedEntryName("\x83\x5C\\"));
  EXPECT_TRUE(IsRefusedEntryName("\x95\x5C."));
  // A lead byte without a trail byte that may follow it is no character at all.
  for (const char* name : {"A\x83", "\x81:", "\x81\x0A", "ABCDEFGHIJKLMNO\x95"}) {
    EXPECT_TRUE(IsRefusedEntryName(name)) << name;
  }
}

TEST(DataName, RefusesNoTextAndDevicesButMayLeadElsewhere) {
  ASSERT_EQ(932u, GetACP());
  const char* const refused[] = {
      "NUL",   "com1.dat", "Aux .x",        "sub\\NUL",           "..\\prn.dat",
      "C:CON", "sub/lpt9", "\x83\x5C\\NUL", "ABCDEFGHIJKLMN\x83", "A\x81:"};
  for (const char* name : refused) EXPECT_TRUE(IsRefusedDataName(name)) << name;
  // ソ 83 5C: its trail byte is no separator, so no device name follows it.
  const char* const accepted[] = {"PACK.DAT",    "..\\PACK.DAT", "sub\\A.DAT",  "NUL\\A.DAT",
                                  "\x83\x5CNUL", "\x95\x5C.DAT", "CONSOLE.DAT", ""};
  for (const char* name : accepted) EXPECT_FALSE(IsRefusedDataName(name)) << name;
}

TEST(EntryName, TakesNamesUpToAPathsLengthAndRefusesLongerOnes) {
  EXPECT_FALSE(IsRefusedEntryName(std::string(MAX_PATH, 'A').c_str()));
  EXPECT_TRUE(IsRefusedEntryName(std::string(MAX_PATH + 1, 'A').c_str()));
  EXPECT_TRUE(IsRefusedEntryName((std::string(MAX_PATH + 1, 'A') + "\\").c_str()));
  EXPECT_FALSE(IsRefusedDataName(std::string(MAX_PATH, 'A').c_str()));
  EXPECT_TRUE(IsRefusedDataName(std::string(MAX_PATH + 1, 'A').c_str()));
}
