// Where the progress windows of three runs at once lie: beside the main
// dialog and never over it, cascading so that each caption stays in reach,
// every one with its 中止 inside the screen's work area. Run at 1024×768 and
// at 640×480, where the third window ends just above the screen's bottom.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "LongRun.h"
#include "TestFiles.h"
#include "WindowDriver.h"
#include "ZarvettoSession.h"

using namespace e2e;

namespace {

TEST(Placement, ThreeRunsStayInReach) {
  SCOPED_TRACE("screen " + std::to_string(GetSystemMetrics(SM_CXSCREEN)) + "x" +
               std::to_string(GetSystemMetrics(SM_CYSCREEN)));
  TempFolder work("place");
  ZarvettoSession z;
  ASSERT_TRUE(z.Start(work.Path())) << z.Windows();
  std::vector<std::unique_ptr<LongRun>> runs;
  std::vector<HWND> windows;
  for (int k = 0; k < 3; ++k) {
    runs.push_back(std::make_unique<LongRun>(work, "PLACE" + std::to_string(k)));
    windows.push_back(StartLongRun(z, *runs.back()));
    ASSERT_NE(windows.back(), nullptr) << z.Windows();
  }

  for (HWND progress : windows) {
    ASSERT_TRUE(IsWindow(progress)) << "every run still writes";
    ExpectInReach(progress, z.Main());
  }
  RECT main, first;
  GetWindowRect(z.Main(), &main);
  GetWindowRect(windows[0], &first);
  EXPECT_TRUE(first.top == main.bottom || first.left == main.right)
      << "the first window lies against the main dialog";
  for (size_t k = 1; k < windows.size(); ++k) {
    for (size_t j = 0; j < k; ++j) ExpectCaptionUncovered(windows[j], windows[k]);
  }

  EXPECT_EQ(z.Exit(), 0u);
  for (const auto& run : runs) ExpectStoppedInTheBigEntry(*run);
}

}  // namespace
