// The version dialog, opened from the main dialog's system menu: command 16,
// and every command up to 31 (the low four bits belong to the system).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "TestFiles.h"
#include "WindowDriver.h"
#include "ZarvettoSession.h"

using namespace e2e;

namespace {

constexpr int kUnaddressed = 65535;  // id -1 in a classic dialog template

bool WaitUntilEnabled(HWND window) {
  for (int i = 0; i < 500 && !IsWindowEnabled(window); ++i) Sleep(20);
  return IsWindowEnabled(window);
}

void ExpectVersionControls(HWND version) {
  const std::vector<Control> controls = Controls(version);
  ASSERT_EQ(controls.size(), 5u);
  struct Expected {
    int id;
    const char* className;
    DWORD style;
  };
  const Expected expected[] = {
      {kUnaddressed, "Static", 0x50000003}, {kUnaddressed, "Static", 0x50020080},
      {kUnaddressed, "Static", 0x50020000}, {IDOK, "Button", 0x50030001},
      {kUnaddressed, "Static", 0x50020000},
  };
  for (size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(controls[i].id, expected[i].id);
    EXPECT_EQ(controls[i].className, expected[i].className);
    EXPECT_EQ(controls[i].style, expected[i].style);
  }
  DWORD_PTR icon = 0;
  SendMessageTimeoutA(controls[0].window, STM_GETICON, 0, 0, SMTO_ABORTIFHUNG, 5000, &icon);
  EXPECT_NE(icon, 0u) << "the icon control shows the program's icon";
  EXPECT_EQ(controls[1].text, "Kirinvale DAT展開ユーティリティ");
  EXPECT_FALSE(controls[2].text.empty()) << "the notice line";
  EXPECT_EQ(controls[3].text, "OK");
  EXPECT_FALSE(controls[4].text.empty()) << "the credit line";
}

// How each opening is closed, in turn: OK, Enter, Esc, the close box.
void CloseVersion(HWND version, UINT command) {
  switch (command % 4) {
    case 0:
      Press(version, IDOK);
      break;
    case 1:
      PostKey(version, VK_RETURN);
      break;
    case 2:
      PostKey(version, VK_ESCAPE);
      break;
    default:
      PostMessageA(version, WM_SYSCOMMAND, SC_CLOSE, 0);
      break;
  }
}

TEST(VersionDialog, OpensForCommands16To31CentredOverTheDisabledMainDialog) {
  TempFolder work("version");
  ZarvettoSession z;
  ASSERT_TRUE(z.Start(work.Path())) << z.Windows();
  HWND main = z.Main();

  for (UINT command = 16; command <= 31; ++command) {
    SCOPED_TRACE(command);
    // Wherever the main dialog stands, the version dialog opens over it, and
    // near the screen's edge it is kept inside.
    if (command == 24) {
      SetWindowPos(main, nullptr, 500, 420, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (command == 28) {
      SetWindowPos(main, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    PostMessageA(main, WM_SYSCOMMAND, command, 0);
    HWND version = z.WaitOwned(kVersionTitle);
    ASSERT_NE(version, nullptr) << z.Windows();
    if (command == 16) {
      ExpectVersionControls(version);
    }
    EXPECT_EQ(FocusOn(version), GetDlgItem(version, IDOK));
    EXPECT_FALSE(IsWindowEnabled(main)) << "the main dialog takes no input meanwhile";
    ExpectCentredOver(version, main);

    CloseVersion(version, command);
    EXPECT_TRUE(WaitUntilGone(version));
    EXPECT_TRUE(WaitUntilEnabled(main));
  }

  // Outside 16 to 31 nothing opens: the sent command returns, where a modal
  // dialog would hold it.
  for (UINT command : {15u, 32u}) {
    DWORD_PTR ignored = 0;
    EXPECT_TRUE(
        SendMessageTimeoutA(main, WM_SYSCOMMAND, command, 0, SMTO_ABORTIFHUNG, 5000, &ignored))
        << command;
    EXPECT_TRUE(WindowsOf(z.Id(), Dialog(kVersionTitle)).empty()) << command;
  }
  EXPECT_TRUE(IsWindowEnabled(main));
  EXPECT_EQ(z.Exit(), 0u);
}

}  // namespace

namespace {

// Read from inside the process: another process sees neither the system menu
// nor the window icons.
TEST(MainDialog, EndsItsSystemMenuWithTheVersionEntryAndShowsTheProgramIcon) {
  TempFolder work("menu");
  ZarvettoSession z;
  ASSERT_TRUE(z.Start(work.Path())) << z.Windows();
  const std::vector<std::string> report = z.Probe();
  ASSERT_FALSE(report.empty()) << "the probe library did not report";

  struct Item {
    unsigned type, id;
    std::string text;
  };
  std::vector<Item> items;
  for (const std::string& line : report) {
    Item item{0, 0, ""};
    int textAt = 0;
    if (std::sscanf(line.c_str(), "item %u %u %n", &item.type, &item.id, &textAt) == 2) {
      item.text = line.substr(textAt);
      items.push_back(item);
    }
  }
  ASSERT_GE(items.size(), 3u);
  const Item& separator = items[items.size() - 2];
  EXPECT_EQ(separator.type, static_cast<unsigned>(MFT_SEPARATOR));
  const Item& entry = items.back();
  EXPECT_EQ(entry.type, static_cast<unsigned>(MFT_STRING));
  EXPECT_EQ(entry.id, 16u);
  EXPECT_EQ(entry.text, "ﾊﾞｰｼﾞｮﾝ情報(Zarvetto) (&A)...");
  EXPECT_TRUE(std::any_of(items.begin(), items.end() - 2, [](const Item& item) {
    return item.id == SC_CLOSE;
  })) << "the system's own entries come first";

  unsigned long big = 0, small = 0, app = 0;
  for (const std::string& line : report) {
    std::sscanf(line.c_str(), "icons %lu %lu %lu", &big, &small, &app);
  }
  EXPECT_NE(app, 0u) << "IDI_APP loads";
  EXPECT_EQ(big, app) << "the large icon is IDI_APP";
  EXPECT_EQ(small, app) << "the small icon is IDI_APP";
  EXPECT_EQ(z.Exit(), 0u);
}

}  // namespace
