// Loaded into a running Zarvetto.exe by a driver, it reports what another
// process cannot read: the main dialog's system menu and its window icons.
// The report goes to %TEMP%\window-probe-<process id>.txt, one item a line:
//   item <type> <id> <text>   for each system-menu entry, in menu order
//   icons <big> <small> <app> the icon handles and LoadIcon's IDI_APP (128)
#include <windows.h>

namespace {

BOOL CALLBACK FindMain(HWND window, LPARAM found) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  char caption[64] = "", className[64] = "";
  GetWindowTextA(window, caption, sizeof caption);
  GetClassNameA(window, className, sizeof className);
  if (process == GetCurrentProcessId() && IsWindowVisible(window) &&
      lstrcmpA(className, "#32770") == 0 && lstrcmpA(caption, "Zarvetto") == 0 &&
      GetWindow(window, GW_OWNER) == nullptr) {
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
  }
  return TRUE;
}

void Write(HANDLE file, const char* text) {
  DWORD written = 0;
  WriteFile(file, text, lstrlenA(text), &written, nullptr);
}

DWORD WINAPI Report(void*) {
  HWND main = nullptr;
  EnumWindows(FindMain, reinterpret_cast<LPARAM>(&main));

  char folder[MAX_PATH] = "", path[MAX_PATH], partial[MAX_PATH];
  GetTempPathA(sizeof folder, folder);
  wsprintfA(path, "%swindow-probe-%lu.txt", folder, GetCurrentProcessId());
  wsprintfA(partial, "%s.part", path);
  HANDLE file = CreateFileA(partial, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;

  char line[512];
  HMENU menu = main != nullptr ? GetSystemMenu(main, FALSE) : nullptr;
  for (int i = 0; menu != nullptr && i < GetMenuItemCount(menu); ++i) {
    char text[256] = "";
    MENUITEMINFOA info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STRING;
    info.dwTypeData = text;
    info.cch = sizeof text;
    GetMenuItemInfoA(menu, i, TRUE, &info);
    wsprintfA(line, "item %u %u %s\n", info.fType, info.wID, text);
    Write(file, line);
  }
  if (main != nullptr) {
    const LRESULT big = SendMessageA(main, WM_GETICON, ICON_BIG, 0);
    const LRESULT small = SendMessageA(main, WM_GETICON, ICON_SMALL, 0);
    HICON app = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(128));
    wsprintfA(line, "icons %lu %lu %lu\n", static_cast<unsigned long>(big),
              static_cast<unsigned long>(small),
              static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(app)));
    Write(file, line);
  }
  CloseHandle(file);
  MoveFileExA(partial, path, MOVEFILE_REPLACE_EXISTING);
  return 0;
}

}  // namespace

BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    // The loader lock is held here; the report runs once it is released.
    HANDLE thread = CreateThread(nullptr, 0, Report, nullptr, 0, nullptr);
    if (thread != nullptr) CloseHandle(thread);
  }
  return TRUE;
}
