// The list of an archive opened by its argument, read back from the window:
// names decoded from code page 932 under a locale that is not Japanese,
// renamed and repeated names, sorting, the filter and the selection.
#include <gtest/gtest.h>

#include "TestFiles.h"
#include "ZarvwSession.h"

namespace zarvw_e2e {
namespace {

const int PROBLEMS = 2003, LIST = 2001;
// Command posts these ids to the window, and Enabled looks up the control that bears the same id.
const int OPEN = 1001, EXTRACT_SELECTED = 1020, EXTRACT_ALL = 1021, SELECT_ALL = 1010;

// Narrow literals here are code page 932 bytes, as an index holds them.
e2e::Archive NamesArchive() {
  // The sizes are 3, 5, 1, 2 and 3 bytes, 14 in all, so the offsets run 0, 3, 8, 9, 11. The tests
  // below rely on these numbers and on the order of the entries.
  return {"PACK.DAT",
          {{"ファイル.TXT", "abc"},
           {"表示.TXT", "12345"},  // 95 5C: a trail byte that is a backslash
           {"CON.TXT", "x"},
           {"a.txt", "yy"},
           {"A.TXT", "zzz"}}};
}

// Each test gets its own folder and its own running program with the five entries loaded. A fatal
// failure in SetUp keeps the test body from running.
class ArchiveList : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(zarvw_.Open(folder_.Path(), archive_)); }
  // Column 0 holds the entry's index in the archive, whatever its place on screen, so this column
  // alone tells the order and which rows the filter left.
  std::vector<std::wstring> IndexColumn() const {
    std::vector<std::wstring> indexes;
    for (const Row& row : zarvw_.Rows()) indexes.push_back(row[0]);
    return indexes;
  }

  // Declared ahead of zarvw_, so it is destroyed after it: the program's session ends before its
  // folder object does.
  e2e::TempFolder folder_{"zarvw-list"};
  e2e::Archive archive_ = NamesArchive();
  ZarvwSession zarvw_;
};

TEST_F(ArchiveList, ShowsEveryEntryAsZarvDecodesAndNamesIt) {
  const std::vector<Row> expected = {
      {L"0", L"ファイル.TXT", L"3", L"0", L""},
      {L"1", L"表示.TXT", L"5", L"3", L""},
      {L"2", L"CON.TXT -> _CON.TXT", L"1", L"8", L"name-renamed"},
      {L"3", L"a.txt", L"2", L"9", L""},
      {L"4", L"A.TXT -> A (2).TXT", L"3", L"11", L"name-repeated"},
  };
  // Before any click the rows stand in index order.
  EXPECT_EQ(expected, zarvw_.Rows());
  EXPECT_EQ(L"5 entries", zarvw_.StatusPart(0));
  EXPECT_EQ(L"Total 14 B", zarvw_.StatusPart(1));
  EXPECT_EQ(L"0 selected, 0 B", zarvw_.StatusPart(2));
  const std::wstring problems = zarvw_.TextOf(PROBLEMS);
  // Position 0 means that the text starts with this summary. The two warnings counted are for the
  // renamed entry 2 and the repeated entry 4.
  EXPECT_EQ(0u, problems.find(L"Errors: 0, warnings: 2, notes: 0\r\nwarning: entry 2 \"CON.TXT\": "
                              L"name-renamed: "))
      << std::string(problems.begin(), problems.end());
  // "A.TXT" repeats "a.txt" because names that differ only in case count as the same. The later
  // entry gets the " (2)".
  EXPECT_NE(std::wstring::npos, problems.find(L"warning: entry 4 \"A.TXT\": name-repeated: "));
  // Warnings leave extraction possible. This button is enabled even though nothing is selected
  // yet.
  EXPECT_TRUE(zarvw_.Enabled(EXTRACT_SELECTED));
  EXPECT_TRUE(zarvw_.Enabled(EXTRACT_ALL));
}

TEST_F(ArchiveList, SortsByTheClickedColumnAndReversesOnASecondClick) {
  zarvw_.ClickColumn(2);  // size; equal sizes stay in index order
  // Sizes in this order are 1, 2, 3, 3, 5. Entries 0 and 4 tie at 3 bytes, and 0 comes first.
  EXPECT_EQ((std::vector<std::wstring>{L"2", L"3", L"0", L"4", L"1"}), IndexColumn());
  zarvw_.ClickColumn(2);
  // The whole order is turned round, ties included: 4 now stands before 0.
  EXPECT_EQ((std::vector<std::wstring>{L"1", L"4", L"0", L"3", L"2"}), IndexColumn());
  zarvw_.ClickColumn(1);  // name, ignoring case
  // A newly clicked column starts ascending, although the last one was left descending. "a.txt"
  // and "A.TXT" tie and stay in index order.
  EXPECT_EQ((std::vector<std::wstring>{L"3", L"4", L"2", L"0", L"1"}), IndexColumn());
  zarvw_.ClickColumn(0);
  EXPECT_EQ((std::vector<std::wstring>{L"0", L"1", L"2", L"3", L"4"}), IndexColumn());
}

TEST_F(ArchiveList, FiltersByZarvsPatterns) {
  // Patterns ignore case and match whole names. "?" stands for one character, so "?.TXT" takes
  // "a.txt" and "A.TXT" but not "表示.TXT", which has two before the dot. The empty pattern comes
  // last, to show that clearing the filter brings back the full list and the plain count.
  const struct {
    const wchar_t* pattern;
    std::vector<std::wstring> indexes;
    const wchar_t* status;
  } cases[] = {
      {L"?.TXT", {L"3", L"4"}, L"2 of 5 entries shown"},
      {L"表*", {L"1"}, L"1 of 5 entries shown"},
      {L"*イ*", {L"0"}, L"1 of 5 entries shown"},
      {L"con.txt", {L"2"}, L"1 of 5 entries shown"},  // the name, not its file name
      {L"_CON.TXT", {}, L"0 of 5 entries shown"},
      {L"", {L"0", L"1", L"2", L"3", L"4"}, L"5 entries"},
  };
  for (const auto& c : cases) {
    // SetFilter sends its message and returns once it is handled. The checks below do not poll, so
    // they count on the list being filtered by then.
    zarvw_.SetFilter(c.pattern);
    EXPECT_EQ(c.indexes, IndexColumn()) << std::string(c.pattern, c.pattern + wcslen(c.pattern));
    EXPECT_EQ(c.status, zarvw_.StatusPart(0));
  }
}

TEST_F(ArchiveList, CountsTheSelectionAndDeleteRemovesNothing) {
  // Entries 0 and 1 have 3 and 5 bytes, hence the 8 B.
  zarvw_.SelectRows({0, 1});
  EXPECT_EQ(L"2 selected, 8 B", zarvw_.WaitForStatus(2, L"2 selected, 8 B"));
  zarvw_.Command(SELECT_ALL);
  EXPECT_EQ(L"5 selected, 14 B", zarvw_.WaitForStatus(2, L"5 selected, 14 B"));
  // All five rows are selected here, so a Delete that worked would show at once in the row count.
  // The key is posted, not sent, to pass through the program's message loop as a typed one does.
  PostMessageW(zarvw_.Item(LIST), WM_KEYDOWN, VK_DELETE, 0);
  PostMessageW(zarvw_.Item(LIST), WM_KEYUP, VK_DELETE, 0);
  // The expected result is that nothing changes, so there is no state to poll for, and a fixed
  // wait gives the key time to be handled.
  Sleep(300);
  EXPECT_EQ(5, zarvw_.RowCount());
  // The files on disk must still equal, byte for byte, what Open wrote.
  EXPECT_EQ(archive_.Index(), e2e::ReadBytes(folder_.Path() + "A.HED"));
  EXPECT_EQ(archive_.Data(), e2e::ReadBytes(folder_.Path() + "PACK.DAT"));
}

TEST(NamesShown, AreEscapedAsZarvListShowsThem) {
  e2e::TempFolder folder("zarvw-escaped");
  // A tab, an escape character and a backslash. The list shows them as \t, \x1b and a doubled
  // backslash, while the file name after the arrow has "_" in place of each.
  const e2e::Archive archive = {"PACK.DAT",
                                {{"A\tB.TXT", "1"}, {"C\x1b[31m.TXT", "2"}, {"D\\E.TXT", "3"}}};
  ZarvwSession zarvw;
  ASSERT_TRUE(zarvw.Open(folder.Path(), archive));
  const std::vector<Row> rows = zarvw.Rows();
  // Fatal, because the lines below index rows up to 2.
  ASSERT_EQ(3u, rows.size());
  EXPECT_EQ(L"A\\tB.TXT -> A_B.TXT", rows[0][1]);
  EXPECT_EQ(L"C\\x1b[31m.TXT -> C_[31m.TXT", rows[1][1]);
  EXPECT_EQ(L"D\\\\E.TXT -> D_E.TXT", rows[2][1]);
}

TEST(DroppedFile, OpensTheIndexOrTheIndexBesideADataFile) {
  e2e::TempFolder folder("zarvw-drop");
  const e2e::Archive first = {"ONE.DAT", {{"ONE.TXT", "1"}}};
  const e2e::Archive second = {"TWO.DAT", {{"TWO.TXT", "2"}, {"TWO.BIN", "22"}}};
  // Written one by one because WriteArchive names every index A.HED: the second archive would
  // replace the first, and neither index would share its data file's base name.
  ASSERT_TRUE(e2e::WriteBytes(folder.Path() + "ONE.HED", first.Index()));
  ASSERT_TRUE(e2e::WriteBytes(folder.Path() + "ONE.DAT", first.Data()));
  ASSERT_TRUE(e2e::WriteBytes(folder.Path() + "TWO.HED", second.Index()));
  ASSERT_TRUE(e2e::WriteBytes(folder.Path() + "TWO.DAT", second.Data()));
  ZarvwSession zarvw;
  ASSERT_TRUE(zarvw.Start("", folder.Path()));
  // Widened byte by byte, which is right only for an ASCII folder path.
  const std::wstring path(folder.Path().begin(), folder.Path().end());
  zarvw.DropFile(path + L"ONE.HED");
  // DropFile only posts its message, so the result has to be waited for. The archives hold one and
  // two entries so that the count tells which one is loaded.
  ASSERT_EQ(1, zarvw.WaitForRowCount(1));
  EXPECT_EQ(L"ONE.TXT", zarvw.Rows()[0][1]);
  // A second archive replaces the first; its data file leads to its index.
  zarvw.DropFile(path + L"TWO.DAT");
  ASSERT_EQ(2, zarvw.WaitForRowCount(2));
  EXPECT_EQ(L"TWO.TXT", zarvw.Rows()[0][1]);
  // The caption names the index although the data file was dropped.
  EXPECT_EQ(path + L"TWO.HED - zarvw", WideText(zarvw.Main()));
}

TEST(OpenDialog, OpensTheIndexChosenInIt) {
  e2e::TempFolder folder("zarvw-open");
  ASSERT_TRUE(WriteArchive(folder.Path(), NamesArchive()));
  ZarvwSession zarvw;
  ASSERT_TRUE(zarvw.Start("", folder.Path()));
  // The command is posted, so the test goes on while the dialog is open and can answer it.
  zarvw.Command(OPEN);
  const HWND dialog = e2e::WaitForWindow(zarvw.Process().Id(), e2e::Dialog("Open"));
  ASSERT_NE(nullptr, dialog);
  e2e::ChooseFile(dialog, folder.Path() + "A.HED");
  ASSERT_EQ(5, zarvw.WaitForRowCount(5));
  EXPECT_EQ(L"表示.TXT", zarvw.Rows()[1][1]);
}

// An archive whose entries cannot be known or read whole opens with its
// problems shown and nothing to extract.
TEST(BrokenArchive, ShowsItsProblemsWithItsActionsDisabled) {
  const e2e::Archive archive = NamesArchive();
  // Each case spoils one thing in an otherwise good archive. In the second, entry 1 starts at 2,
  // below entry 0's 5, while the closing offset 14 still equals the length of the data.
  const struct {
    const char* label;
    std::string index;
    bool withData;
    const wchar_t* problem;
  } cases[] = {
      {"no data file", archive.Index(), false, L"error: data-missing: "},
      {"decreasing offset", e2e::IndexBytes("PACK.DAT", {{"A.TXT", 5}, {"B.TXT", 2}, {"", 14}}),
       true, L"error: entry 1 \"B.TXT\": decreasing-offset"},
      {"cut index", archive.Index().substr(0, 40), true, L"error: short-index: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    e2e::TempFolder folder("zarvw-broken");
    ASSERT_TRUE(e2e::WriteBytes(folder.Path() + "A.HED", c.index));
    if (c.withData) {
      ASSERT_TRUE(e2e::WriteBytes(folder.Path() + "PACK.DAT", archive.Data()));
    }
    ZarvwSession zarvw;
    // Start, not Open: Open succeeds only when the list holds every entry, which a broken archive
    // need not give.
    ASSERT_TRUE(zarvw.Start(e2e::Quoted(folder.Path() + "A.HED"), folder.Path()));
    const DWORD start = GetTickCount();
    // Start returns as soon as the window exists, perhaps before the problems are shown. On a
    // timeout the loop just ends, and the checks below report the text found.
    while (zarvw.TextOf(PROBLEMS).find(L"broken") == std::wstring::npos &&
           GetTickCount() - start < e2e::kWaitMs) {
      Sleep(20);
    }
    const std::wstring problems = zarvw.TextOf(PROBLEMS);
    EXPECT_EQ(0u, problems.find(L"The archive is broken: nothing can be extracted from it.\r\n"))
        << std::string(problems.begin(), problems.end());
    EXPECT_NE(std::wstring::npos, problems.find(c.problem))
        << std::string(problems.begin(), problems.end());
    EXPECT_FALSE(zarvw.Enabled(EXTRACT_SELECTED));
    EXPECT_FALSE(zarvw.Enabled(EXTRACT_ALL));
  }
}

}  // namespace
}  // namespace zarvw_e2e
