#include "ZarvettoSession.h"

#include <gtest/gtest.h>

#include <vector>

#include "E2eMain.h"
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

std::vector<std::string> ZarvettoSession::Probe() {
  char folder[MAX_PATH] = "";
  GetTempPathA(sizeof folder, folder);
  const std::string report =
      std::string(folder) + "window-probe-" + std::to_string(program_.Id()) + ".txt";
  DeleteFileA(report.c_str());
  std::vector<std::string> lines;
  if (ProbeLibrary().empty() || !program_.LoadLibraryInto(ProbeLibrary())) return lines;
  for (int i = 0; i < 500 && !Exists(report); ++i) Sleep(20);
  const std::string text = ReadBytes(report);
  DeleteFileA(report.c_str());
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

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
}

void ExpectBox(HWND box, HWND owner, const std::string& text, bool systemModal,
               std::initializer_list<int> buttons) {
  ASSERT_NE(box, nullptr);
  MessageBoxView view = ReadMessageBox(box);
  EXPECT_EQ(view.text, text);
  EXPECT_TRUE(view.hasIcon);
  EXPECT_EQ(GetWindow(box, GW_OWNER), owner);
  EXPECT_EQ((GetWindowLongA(box, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0, systemModal)
      << (systemModal ? "expected a system-modal box" : "expected an application-modal box");
  std::vector<int> ids;
  for (const Control& button : view.buttons) ids.push_back(button.id);
  EXPECT_EQ(ids, std::vector<int>(buttons));
}

}  // namespace e2e
