// Extract from the window: the entries chosen in the list, into the folder
// chosen in the system's picker, with zarv's names and manifest; the choice
// about existing files asked once; a long run stopped between files.
#include <gtest/gtest.h>

#include "TestFiles.h"
#include "WideFiles.h"
#include "ZarvwSession.h"

namespace zarvw_e2e {
namespace {

const int EXTRACT_SELECTED = 1020, EXTRACT_ALL = 1021;
const int PICKER_NAME = 0x480;

// CON.TXT is here to force a rename, since CON is a device name. The sizes 3, 5, 1 and 2 differ,
// so a byte total tells which entries were selected.
e2e::Archive SmallArchive() {
  return {"PACK.DAT",
          {{"ファイル.TXT", "abc"}, {"表示.TXT", "12345"}, {"CON.TXT", "x"}, {"B.BIN", "bb"}}};
}

class Extracting : public testing::Test {
 protected:
  void Open(const e2e::Archive& archive) { ASSERT_TRUE(zarvw_.Open(folder_.Path(), archive)); }
  // Answers the folder picker with the output folder; the summary's text.
  std::wstring PickOutput(int command) {
    zarvw_.Command(command);
    const HWND picker = e2e::WaitForWindow(zarvw_.Process().Id(), e2e::AnyDialog());
    if (!picker) return L"<no folder picker>";
    // The item dialog's file-name field; a folder typed there is the choice.
    const HWND name = GetDlgItem(picker, PICKER_NAME);
    if (!name) return L"<no file-name field>";
    // The system carries WM_SETTEXT's string over to another process, so a pointer into this one
    // works.
    SendMessageW(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(WideOf(out_).c_str()));
    e2e::Press(picker, IDOK);
    // Empty means success; otherwise the text names the step that failed, and the caller's
    // comparison with L"" prints it.
    return e2e::WaitUntilGone(picker) ? L"" : L"<the folder picker stays>";
  }
  std::wstring Summary() {
    const HWND box = e2e::WaitForWindow(zarvw_.Process().Id(), e2e::Dialog("zarvw"));
    if (!box) return L"<no summary>";
    const std::wstring text = WideText(GetDlgItem(box, e2e::kMessageBoxText));
    e2e::Press(box, IDOK);
    return text;
  }

  // Leaves a run in progress with its dialog in progress_; defined below, next to the tests that
  // use it.
  void StartLongRun();

  e2e::TempFolder folder_{"zarvw-extract"};
  HWND progress_ = nullptr;
  // Built from folder_, so it has to be declared after it.
  std::string out_ = folder_.Sub("out");
  // Declared last and therefore destroyed first, before the folder its program works in.
  ZarvwSession zarvw_;
};

TEST_F(Extracting, WritesTheSelectedEntriesAndTheManifest) {
  Open(SmallArchive());
  zarvw_.SelectRows({0, 2});
  // Rows 0 and 2 hold 3 + 1 bytes. Waiting for this text makes sure the selection has arrived
  // before the command is sent.
  ASSERT_EQ(L"2 selected, 4 B", zarvw_.WaitForStatus(2, L"2 selected, 4 B"));
  ASSERT_EQ(L"", PickOutput(EXTRACT_SELECTED));
  const std::wstring summary = Summary();
  EXPECT_EQ(0u, summary.find(L"Extracted into ")) << Narrow(summary);
  EXPECT_NE(std::wstring::npos, summary.find(L"Written: 2\nSkipped: 0\nRenamed: 1"))
      << Narrow(summary);
  EXPECT_NE(std::wstring::npos, summary.find(L"name-renamed")) << Narrow(summary);
  EXPECT_EQ("abc", ReadWide(WideOf(out_) + L"ファイル.TXT"));
  EXPECT_EQ("x", ReadWide(WideOf(out_) + L"_CON.TXT"));
  const std::vector<std::wstring> files = FilesInWide(WideOf(out_));
  // The comparison depends on order: A comes before the underscore, and both come before the
  // katakana.
  EXPECT_EQ((std::vector<std::wstring>{L"A.HED.zarv.json", L"_CON.TXT", L"ファイル.TXT"}), files);
  const std::string manifest = ReadWide(WideOf(out_) + L"A.HED.zarv.json");
  EXPECT_NE(std::string::npos, manifest.find("\"file\":\"_CON.TXT\",\"written\":true")) << manifest;
  // The manifest also lists the entries left out, with the reason.
  EXPECT_NE(std::string::npos, manifest.find("\"written\":false,\"reason\":\"not selected\""))
      << manifest;
}

TEST_F(Extracting, AsksOnceAboutExistingFilesAndKeepsThemWhenTold) {
  Open(SmallArchive());
  // The name is joined straight to out_, which therefore has to end in a separator.
  ASSERT_TRUE(WriteWide(WideOf(out_) + L"ファイル.TXT", "old"));
  ASSERT_TRUE(WriteWide(WideOf(out_) + L"B.BIN", "old too"));
  ASSERT_EQ(L"", PickOutput(EXTRACT_ALL));
  const HWND question = e2e::WaitForWindow(zarvw_.Process().Id(), e2e::Dialog("zarvw"));
  ASSERT_NE(nullptr, question);
  EXPECT_NE(std::wstring::npos,
            WideText(GetDlgItem(question, e2e::kMessageBoxText)).find(L"exist in the folder"));
  e2e::Press(question, IDNO);
  // The question and the summary share the caption zarvw, so the question has to be gone before
  // Summary looks for its box; otherwise it could find the question again.
  ASSERT_TRUE(e2e::WaitUntilGone(question));
  const std::wstring summary = Summary();
  // The two existing files are skipped; the other two entries are written, one of them as
  // _CON.TXT.
  EXPECT_NE(std::wstring::npos, summary.find(L"Written: 2\nSkipped: 2\nRenamed: 1"))
      << Narrow(summary);
  EXPECT_EQ("old", ReadWide(WideOf(out_) + L"ファイル.TXT"));
  EXPECT_EQ("old too", ReadWide(WideOf(out_) + L"B.BIN"));
  EXPECT_EQ("12345", ReadWide(WideOf(out_) + L"表示.TXT"));
}

// A 3.75 GiB entry from a sparse data file keeps the run busy for seconds,
// even on a machine busy with other work.
void Extracting::StartLongRun() {
  // 0xF0000000 is 4026531840 bytes. Even the end offset, 10 more, still fits the index's 32-bit
  // field.
  const std::uint32_t big = 0xF0000000u;
  ASSERT_TRUE(e2e::WriteBytes(
      folder_.Path() + "A.HED",
      e2e::IndexBytes("PACK.DAT",
                      {{"FIRST.TXT", 0}, {"BIG.BIN", 5}, {"LAST.TXT", 5 + big}, {"", 10 + big}})));
  // FIRST.TXT takes bytes 0 to 4, BIG.BIN starts at 5, and LAST.TXT is the final 5 bytes. Only the
  // first entry needs real content, as it is the only one whose bytes are checked.
  ASSERT_TRUE(SparseFile(WideOf(folder_.Path()) + L"PACK.DAT", "first", 10ull + big));
  ASSERT_TRUE(zarvw_.Start(e2e::Quoted(folder_.Path() + "A.HED"), folder_.Path()));
  ASSERT_EQ(3, zarvw_.WaitForRowCount(3));
  ASSERT_EQ(L"", PickOutput(EXTRACT_ALL));
  e2e::Match progress = e2e::AnyDialog();
  // The folder picker is a dialog too, so the caption is needed to pick out the progress window.
  progress.anyCaption = false;
  progress.caption = "Extracting";
  progress_ = e2e::WaitForWindow(zarvw_.Process().Id(), progress);
  ASSERT_NE(nullptr, progress_);
  // Time for FIRST.TXT to be finished and BIG.BIN begun; both tests below expect exactly one whole
  // file.
  Sleep(300);
}

TEST_F(Extracting, StopsALongRunBetweenFilesAndLeavesOnlyWholeOnes) {
  // A failed ASSERT inside StartLongRun returns from that function only; this wrapper ends the
  // test as well, so progress_ is not used while null.
  ASSERT_NO_FATAL_FAILURE(StartLongRun());
  e2e::Press(progress_, IDCANCEL);
  const std::wstring summary = Summary();
  EXPECT_EQ(0u, summary.find(L"Stopped. The entries written whole stay")) << Narrow(summary);
  EXPECT_NE(std::wstring::npos, summary.find(L"Written: 1\nSkipped: 0\nRenamed: 0"))
      << Narrow(summary);
  // Neither a partial BIG.BIN nor a manifest may remain after the stop.
  EXPECT_EQ((std::vector<std::wstring>{L"FIRST.TXT"}), FilesInWide(WideOf(out_)));
  EXPECT_EQ("first", ReadWide(WideOf(out_) + L"FIRST.TXT"));
}

TEST_F(Extracting, ClosingTheWindowMidRunStopsItFirst) {
  ASSERT_NO_FATAL_FAILURE(StartLongRun());
  // Posted, not sent, so the test does not wait here for the window to handle the close.
  PostMessageW(zarvw_.Main(), WM_CLOSE, 0, 0);
  EXPECT_EQ(0u, zarvw_.Process().ExitCode());
  EXPECT_EQ((std::vector<std::wstring>{L"FIRST.TXT"}), FilesInWide(WideOf(out_)));
  EXPECT_EQ("first", ReadWide(WideOf(out_) + L"FIRST.TXT"));
}

}  // namespace
}  // namespace zarvw_e2e
