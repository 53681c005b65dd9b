// Every way of closing the main dialog ends the program, without a question,
// with exit code 0. While runs write, each is stopped as 中止 stops it and the
// program waits for them: every file in the output folders is a whole entry.
#include <gtest/gtest.h>

#include <memory>

#include "LongRun.h"
#include "TestFiles.h"
#include "WindowDriver.h"
#include "ZarvettoSession.h"

using namespace e2e;

namespace {

struct CloseWay {
  const char* name;
  void (*close)(HWND main);
};

const CloseWay kWays[] = {
    {"ExitButton", [](HWND main) { Press(main, IDOK); }},
    // Exit has the focus and is the default button.
    {"EnterAtStart", [](HWND main) { PostKey(main, VK_RETURN); }},
    {"Escape", [](HWND main) { PostKey(main, VK_ESCAPE); }},
    {"CloseBox", [](HWND main) { ClickCloseBox(main); }},
    {"AltF4", [](HWND main) { PostKey(main, VK_F4, true); }},
    {"SystemMenuClose", [](HWND main) { PostMessageA(main, WM_SYSCOMMAND, SC_CLOSE, 0); }},
};

class Closing : public testing::TestWithParam<CloseWay> {};

TEST_P(Closing, EndsTheProgramWithCode0) {
  TempFolder work("close");
  ZarvettoSession z;
  ASSERT_TRUE(z.Start(work.Path())) << z.Windows();
  HWND main = z.Main();
  ASSERT_EQ(FocusOn(main), GetDlgItem(main, IDOK));
  GetParam().close(main);
  EXPECT_EQ(z.Process().ExitCode(), 0u) << z.Windows();
}

INSTANTIATE_TEST_SUITE_P(Ways, Closing, testing::ValuesIn(kWays),
                         [](const testing::TestParamInfo<CloseWay>& info) {
                           return std::string(info.param.name);
                         });

// Waits for the process to end, watching for any box meanwhile; the exit code,
// and whether a box of the worker was seen.
DWORD ExitCodeWithoutABox(ZarvettoSession& z, bool* boxSeen) {
  *boxSeen = false;
  for (DWORD start = GetTickCount(); z.Process().Running() && GetTickCount() - start < 30000;) {
    if (!WindowsOf(z.Id(), Dialog(kStoppedCaption)).empty() ||
        !WindowsOf(z.Id(), Dialog(kDoneText)).empty()) {
      *boxSeen = true;
    }
    Sleep(10);
  }
  return z.Process().ExitCode(1000);
}

class ClosingDuringRuns : public testing::TestWithParam<std::tuple<CloseWay, int>> {};

TEST_P(ClosingDuringRuns, StopsEveryRunAndEndsWithCode0) {
  const CloseWay& way = std::get<0>(GetParam());
  const int runCount = std::get<1>(GetParam());
  TempFolder work("endruns");
  std::vector<std::unique_ptr<LongRun>> runs;
  for (int k = 0; k < runCount; ++k) {
    runs.push_back(std::make_unique<LongRun>(work, "RUN" + std::to_string(k)));
  }
  ZarvettoSession z;
  ASSERT_TRUE(z.Start(work.Path())) << z.Windows();
  std::vector<HWND> windows;
  for (const auto& run : runs) {
    windows.push_back(StartLongRun(z, *run));
    ASSERT_NE(windows.back(), nullptr) << z.Windows();
  }
  for (HWND progress : windows) {
    ASSERT_TRUE(WritesTheBigEntry(progress)) << "every run still writes";
  }

  way.close(z.Main());
  bool boxSeen = false;
  EXPECT_EQ(ExitCodeWithoutABox(z, &boxSeen), 0u) << z.Windows();
  EXPECT_FALSE(boxSeen) << "no box tells of a stopped run";
  for (const auto& run : runs) ExpectStoppedInTheBigEntry(*run);
}

INSTANTIATE_TEST_SUITE_P(Ways, ClosingDuringRuns,
                         testing::Combine(testing::ValuesIn(kWays), testing::Values(1, 2)),
                         [](const testing::TestParamInfo<std::tuple<CloseWay, int>>& info) {
                           return std::string(std::get<0>(info.param).name) + "With" +
                                  std::to_string(std::get<1>(info.param)) + "Runs";
                         });

}  // namespace
