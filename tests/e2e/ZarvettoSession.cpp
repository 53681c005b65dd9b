#include "ZarvettoSession.h"

#include <gtest/gtest.h>

#include <vector>

#include "E2eMain.h"
#include "ProbeReport.h"
#include "TestFiles.h"

namespace e2e {

const char kIndexTitle[] = "入力フォルダ選択";
const char kOutputTitle[] = "出力フォルダ選択";
const char kDoneText[] = "解凍完了!";
const char kVersionTitle[] = "ﾊﾞｰｼﾞｮﾝ情報 Zarvetto";

bool ZarvettoSession::Start(const std::string& folder) {
  if (!program_.Start(ProgramUnderTest(), "", folder)) return false;
  main_ = WaitForWindow(program_.Id(), Dialog("Zarvetto").OwnedBy(nullptr));
  return main_ != nullptr;
}

HWND ZarvettoSession::WaitOwned(const std::string& caption) {
  return WaitOwned(Dialog(caption));
}

HWND ZarvettoSession::WaitOwned(Match match) {
  return WaitForWindow(program_.Id(), match.OwnedBy(main_));
}

std::vector<std::string> ZarvettoSession::Probe() { return ReadProbe(program_); }

DWORD ZarvettoSession::Exit() {
  Press(main_, IDOK);
  return program_.ExitCode();
}

void ForgetOpenDialogFolders() {
  RegDeleteKeyA(HKEY_CURRENT_USER,
                "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\ComDlg32\\LastVisitedMRU");
}

void ExpectOpenDialog(HWND dialog, HWND owner, const std::string& filter,
                      const std::string& initialText) {
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(GetWindow(dialog, GW_OWNER), owner);
  EXPECT_EQ(ControlText(GetDlgItem(dialog, kOpenFileType)), filter);
  EXPECT_EQ(WaitForControlText(GetDlgItem(dialog, kOpenFileName), initialText), initialText);
  HWND readOnly = GetDlgItem(dialog, kOpenReadOnly);
  EXPECT_TRUE(readOnly == nullptr || !IsWindowVisible(readOnly))
      << "the read-only check box is hidden";
}

std::vector<std::string> WaitForFileList(ZarvettoSession& z, HWND dialog) {
  std::vector<std::string> names;
  for (int i = 0; i < 50 && names.empty(); ++i) {
    if (i > 0) Sleep(100);
    names = FileListIn(z.Probe(), dialog);
  }
  return names;
}

}  // namespace e2e
