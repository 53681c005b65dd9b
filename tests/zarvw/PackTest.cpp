// Pack from the window: a folder that extract wrote, unchanged, gives the
// archive back byte for byte; a folder that zarv pack refuses writes nothing
// and leaves the archive already there as it was.
#include <gtest/gtest.h>

#include "TestFiles.h"
#include "WideFiles.h"
#include "ZarvwSession.h"

namespace zarvw_e2e {
namespace {

const int EXTRACT_ALL = 1021, PACK = 1003, PICKER_NAME = 0x480;

class Packing : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(zarvw_.Open(folder_.Path(), archive_)); }
  // The folder picker answered with folder; false when it does not go.
  bool PickFolder(const std::string& folder) {
    const HWND picker = e2e::WaitForWindow(zarvw_.Process().Id(), e2e::AnyDialog());
    if (!picker) return false;
    SendMessageW(GetDlgItem(picker, PICKER_NAME), WM_SETTEXT, 0,
                 reinterpret_cast<LPARAM>(WideOf(folder).c_str()));
    e2e::Press(picker, IDOK);
    return e2e::WaitUntilGone(picker);
  }
  // The Save dialog answered with path, and its question about replacing
  // a file that exists answered yes.
  bool SaveAs(const std::string& path) {
    const HWND save = e2e::WaitForWindow(zarvw_.Process().Id(), e2e::AnyDialog());
    if (!save) return false;
    e2e::ChooseFile(save, path);
    const DWORD start = GetTickCount();
    while (IsWindow(save) && GetTickCount() - start < e2e::kWaitMs) {
      for (HWND box : e2e::WindowsOf(zarvw_.Process().Id(), e2e::AnyDialog().OwnedBy(save))) {
        e2e::Press(box, IDYES);
      }
      Sleep(50);
    }
    return !IsWindow(save);
  }
  std::wstring Summary() {
    const HWND box = e2e::WaitForWindow(zarvw_.Process().Id(), e2e::Dialog("zarvw"));
    if (!box) return L"<no summary>";
    const std::wstring text = WideText(GetDlgItem(box, e2e::kMessageBoxText));
    e2e::Press(box, IDOK);
    e2e::WaitUntilGone(box);
    return text;
  }

  e2e::TempFolder folder_{"zarvw-pack"};
  e2e::Archive archive_ = {"PACK.DAT",
                           {{"ファイル.TXT", "abc"}, {"表示.TXT", "12345"}, {"CON.TXT", "x"}}};
  ZarvwSession zarvw_;
};

TEST_F(Packing, GivesAnUnchangedFolderBackByteForByte) {
  const std::string out = folder_.Sub("out"), again = folder_.Sub("again");
  zarvw_.Command(EXTRACT_ALL);
  ASSERT_TRUE(PickFolder(out));
  ASSERT_NE(std::wstring::npos, Summary().find(L"Written: 3"));
  zarvw_.Command(PACK);
  ASSERT_TRUE(PickFolder(out));
  ASSERT_TRUE(SaveAs(again + "A.HED"));
  const std::wstring summary = Summary();
  EXPECT_EQ(0u, summary.find(L"Packed ")) << Narrow(summary);
  EXPECT_EQ(archive_.Index(), e2e::ReadBytes(again + "A.HED"));
  EXPECT_EQ(archive_.Data(), e2e::ReadBytes(again + "PACK.DAT"));
}

TEST_F(Packing, RefusesAsZarvDoesAndLeavesTheArchiveThere) {
  const std::string out = folder_.Sub("out");
  zarvw_.Command(EXTRACT_ALL);
  ASSERT_TRUE(PickFolder(out));
  ASSERT_NE(std::wstring::npos, Summary().find(L"Written: 3"));
  // The manifest names a file that is gone.
  ASSERT_TRUE(DeleteFileW((WideOf(out) + L"_CON.TXT").c_str()));
  zarvw_.Command(PACK);
  ASSERT_TRUE(PickFolder(out));
  ASSERT_TRUE(SaveAs(folder_.Path() + "A.HED"));
  const std::wstring summary = Summary();
  EXPECT_EQ(0u, summary.find(L"Nothing was written.")) << Narrow(summary);
  EXPECT_NE(std::wstring::npos, summary.find(L"_CON.TXT")) << Narrow(summary);
  EXPECT_EQ(archive_.Index(), e2e::ReadBytes(folder_.Path() + "A.HED"));
  EXPECT_EQ(archive_.Data(), e2e::ReadBytes(folder_.Path() + "PACK.DAT"));
}

}  // namespace
}  // namespace zarvw_e2e
