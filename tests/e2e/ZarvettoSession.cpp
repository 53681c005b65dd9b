#include "ZarvettoSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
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
  // Requiring no owner keeps out dialogs that belong to another window.
  main_ = WaitForWindow(program_.Id(), Dialog("Zarvetto").OwnedBy(nullptr));
  return main_ != nullptr;
}

HWND ZarvettoSession::WaitOwned(const std::string& caption) { return WaitOwned(Dialog(caption)); }

HWND ZarvettoSession::WaitOwned(Match match) {
  return WaitForWindow(program_.Id(), match.OwnedBy(main_));
}

std::vector<std::string> ZarvettoSession::Probe() { return ReadProbe(program_); }

DWORD ZarvettoSession::Exit() {
  Press(main_, IDOK);
  return program_.ExitCode();
}

void ForgetOpenDialogFolders() {
  // The result is ignored, so a key that does not exist is no failure.
  RegDeleteKeyA(HKEY_CURRENT_USER,
                "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\ComDlg32\\LastVisitedMRU");
}

void ExpectOpenDialog(HWND dialog, HWND owner, const std::string& filter,
                      const std::string& initialText) {
  // A null dialog ends this function only; the calling test runs on, so callers assert the handle
  // themselves.
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(GetWindow(dialog, GW_OWNER), owner);
  EXPECT_EQ(ControlText(GetDlgItem(dialog, kOpenFileType)), filter);
  EXPECT_EQ(WaitForControlText(GetDlgItem(dialog, kOpenFileName), initialText), initialText);
  HWND readOnly = GetDlgItem(dialog, kOpenReadOnly);
  EXPECT_TRUE(readOnly == nullptr || !IsWindowVisible(readOnly))
      << "the read-only check box is hidden";
}

namespace {

std::string Describe(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + " - " + std::to_string(r.right) +
         "," + std::to_string(r.bottom);
}

}  // namespace

void ExpectCentredOver(HWND window, HWND owner) {
  RECT inner, outer, work;
  GetWindowRect(window, &inner);
  GetWindowRect(owner, &outer);
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  const int width = inner.right - inner.left, height = inner.bottom - inner.top;
  const int left = std::max<int>(
      work.left, std::min<int>(work.right - width, (outer.left + outer.right - width) / 2));
  const int top = std::max<int>(
      work.top, std::min<int>(work.bottom - height, (outer.top + outer.bottom - height) / 2));
  EXPECT_LE(std::abs(inner.left - left), 1) << Describe(inner) << " over " << Describe(outer);
  EXPECT_LE(std::abs(inner.top - top), 1) << Describe(inner) << " over " << Describe(outer);
}

namespace {

bool Inside(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

RECT RectOf(HWND window) {
  RECT r = {};
  GetWindowRect(window, &r);
  return r;
}

}  // namespace

void ExpectInReach(HWND progress, HWND mainDialog) {
  RECT work, overlap;
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  const RECT place = RectOf(progress), main = RectOf(mainDialog);
  const RECT stop = RectOf(GetDlgItem(progress, IDCANCEL));
  const std::string where =
      Describe(place) + " in " + Describe(work) + ", main dialog " + Describe(main);
  EXPECT_TRUE(Inside(place, work)) << where;
  EXPECT_TRUE(Inside(stop, work)) << "中止 at " << Describe(stop) << ", window " << where;
  EXPECT_FALSE(IntersectRect(&overlap, &place, &main)) << "over the main dialog: " << where;
}

void ExpectCaptionUncovered(HWND earlier, HWND later) {
  const RECT first = RectOf(earlier), second = RectOf(later);
  POINT client = {0, 0};
  ClientToScreen(earlier, &client);
  const RECT caption = {first.left, first.top, first.right, client.y};
  EXPECT_FALSE(Inside(caption, second))
      << Describe(second) << " hides the caption of " << Describe(first);
  EXPECT_FALSE(first.left == second.left && first.top == second.top) << Describe(first);
}

std::vector<std::string> WaitForFileList(ZarvettoSession& z, HWND dialog) {
  std::vector<std::string> names;
  // Each round loads the probe afresh, because a report is a snapshot and the list may fill later.
  // A probe that cannot load also gives no names, so it uses up all 50 rounds.
  for (int i = 0; i < 50 && names.empty(); ++i) {
    if (i > 0) Sleep(100);
    names = FileListIn(z.Probe(), dialog);
  }
  return names;
}

}  // namespace e2e
