// Every way of closing the main dialog ends the program, without a question,
// with exit code 0.
#include <gtest/gtest.h>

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

}  // namespace
