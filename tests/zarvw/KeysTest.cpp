// The keys: Ctrl+O, Ctrl+E, Ctrl+A, Ctrl+F and F5 bound to their commands and
// shown in the menus, nothing bound to Delete; F5 reads the archive again.
#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <tuple>
#include <vector>

#include "E2eMain.h"
#include "TestFiles.h"
#include "ZarvwSession.h"

namespace zarvw_e2e {
namespace {

const int OPEN = 1001, RELOAD = 1002, SELECT_ALL = 1010, FILTER = 1011, EXTRACT_SELECTED = 1020;
const int MAIN_RESOURCE = 100;

// The program's own resources, read without running it.
class Resources {
 public:
  Resources() {
    const std::wstring path(ProgramUnderTest().begin(), ProgramUnderTest().end());
    // Loading as a data file maps the program without running its code, which is enough for
    // finding resources.
    module_ = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  }
  ~Resources() {
    if (module_) FreeLibrary(module_);
  }
  HMODULE Module() const { return module_; }

 private:
  HMODULE module_ = nullptr;
};

TEST(Keys, BindTheCommandsAndTheMenusShowThem) {
  // Has to outlive the lookups below, which read from its module.
  Resources resources;
  ASSERT_NE(nullptr, resources.Module());
  const HACCEL keys = LoadAcceleratorsW(resources.Module(), MAKEINTRESOURCEW(MAIN_RESOURCE));
  ASSERT_NE(nullptr, keys);
  ACCEL table[32];
  const int count = CopyAcceleratorTableW(keys, table, 32);
  // A set makes the order in the table irrelevant, and comparing it whole also catches a binding
  // too many, such as one for Delete.
  std::set<std::tuple<int, int, int>> bound;
  for (int k = 0; k < count; ++k) {
    // FNOINVERT only affects how a menu is highlighted, so it is masked out before the comparison.
    bound.insert({table[k].fVirt & ~FNOINVERT, table[k].key, table[k].cmd});
  }
  const int control = FVIRTKEY | FCONTROL;
  const std::set<std::tuple<int, int, int>> expected = {{control, 'O', OPEN},
                                                        {control, 'E', EXTRACT_SELECTED},
                                                        {control, 'A', SELECT_ALL},
                                                        {control, 'F', FILTER},
                                                        {FVIRTKEY, VK_F5, RELOAD}};
  EXPECT_EQ(expected, bound);

  const HMENU menu = LoadMenuW(resources.Module(), MAKEINTRESOURCEW(MAIN_RESOURCE));
  ASSERT_NE(nullptr, menu);
  const struct {
    int command;
    const wchar_t* text;
  } items[] = {{OPEN, L"&Open...\tCtrl+O"},
               {RELOAD, L"&Reload\tF5"},
               {SELECT_ALL, L"Select &all\tCtrl+A"},
               {FILTER, L"&Filter\tCtrl+F"},
               {EXTRACT_SELECTED, L"Extract &selected...\tCtrl+E"}};
  for (const auto& item : items) {
    // Starts empty, so a command that is not in the menu fails the comparison instead of showing
    // the previous item's text.
    wchar_t text[128] = L"";
    // MF_BYCOMMAND also searches the submenus, so the test does not depend on which menu holds an
    // item.
    GetMenuStringW(menu, item.command, text, 128, MF_BYCOMMAND);
    EXPECT_EQ(std::wstring(item.text), text);
  }
  // A menu that belongs to no window is not freed by the system, unlike the accelerator table
  // loaded above.
  DestroyMenu(menu);
}

// Real keys, typed into the list after a click on it: they reach the window's
// accelerators whichever control has the keyboard.
void Type(std::initializer_list<WORD> held, WORD key) {
  // The events are gathered first and sent in one call, so no other input can come between them.
  // For Ctrl+A the order is Ctrl down, A down, A up, Ctrl up; with nothing held, only the key goes
  // down and up.
  std::vector<INPUT> inputs;
  const auto add = [&](WORD virtualKey, DWORD flags) {
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.dwFlags = flags;
    inputs.push_back(input);
  };
  for (WORD k : held) add(k, 0);
  add(key, 0);
  add(key, KEYEVENTF_KEYUP);
  for (WORD k : held) add(k, KEYEVENTF_KEYUP);
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

TEST(KeysTyped, CtrlASelectsEveryRowAndDeleteRemovesNothing) {
  e2e::TempFolder folder("zarvw-typed");
  const e2e::Archive archive = {"PACK.DAT", {{"A.TXT", "a"}, {"B.TXT", "bb"}, {"C.TXT", "c"}}};
  ZarvwSession zarvw;
  ASSERT_TRUE(zarvw.Open(folder.Path(), archive));
  RECT list;
  GetWindowRect(zarvw.Item(2001), &list);
  // The click also gives the list the keyboard. Starting from no selection means the three
  // selected rows can only come from Ctrl+A.
  e2e::ClickAt({list.left + 60, list.bottom - 40});  // below the rows: selects none
  Sleep(200);
  Type({VK_CONTROL}, 'A');
  // The sizes add up as 1 + 2 + 1 = 4 bytes.
  EXPECT_EQ(L"3 selected, 4 B", zarvw.WaitForStatus(2, L"3 selected, 4 B"));
  Type({}, VK_DELETE);
  // When nothing should happen there is no change to wait for, so a fixed pause gives a wrong
  // reaction time to show.
  Sleep(300);
  EXPECT_EQ(3, zarvw.RowCount());
  // The row count covers only the window; these two comparisons show that the index and the data
  // on disk are unchanged as well.
  EXPECT_EQ(archive.Index(), e2e::ReadBytes(folder.Path() + "A.HED"));
  EXPECT_EQ(archive.Data(), e2e::ReadBytes(folder.Path() + "PACK.DAT"));
}

TEST(Keys, ReloadReadsTheArchiveAgain) {
  e2e::TempFolder folder("zarvw-reload");
  const e2e::Archive before = {"PACK.DAT", {{"A.TXT", "a"}}};
  const e2e::Archive after = {"PACK.DAT", {{"A.TXT", "a"}, {"B.TXT", "bb"}, {"C.TXT", "c"}}};
  ZarvwSession zarvw;
  ASSERT_TRUE(zarvw.Open(folder.Path(), before));
  // Replaces the archive on disk under the same names while the window still shows one row, so
  // three rows can only come from reading it again.
  ASSERT_TRUE(WriteArchive(folder.Path(), after));
  zarvw.Command(RELOAD);
  ASSERT_EQ(3, zarvw.WaitForRowCount(3));
  // Column 1 of the third row holds the entry's name.
  EXPECT_EQ(L"C.TXT", zarvw.Rows()[2][1]);
}

}  // namespace
}  // namespace zarvw_e2e
