// Loaded into a running program by a driver, it reports what another process
// cannot read. The report goes to %TEMP%\window-probe-<process id>.txt, one
// item a line:
//   item <type> <id> <text>   for each entry of the main dialog's system menu
//   icons <big> <small> <app> the main dialog's icon handles and LoadIcon's IDI_APP (128)
//   box <window> <icon>       for each message box: the IDI_ number of the
//                             system icon it shows, 0 for any other icon
//   file <window> <name>      for each name in an Open dialog's file list
// Once the report is written the library unloads itself, so that a driver can
// load it again for a later report.
#include <windows.h>
#include <commctrl.h>

namespace {

HMODULE self = nullptr;

bool IsDialogOfThisProcess(HWND window) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  char className[64] = "";
  GetClassNameA(window, className, sizeof className);
  return process == GetCurrentProcessId() && IsWindowVisible(window) &&
         lstrcmpA(className, "#32770") == 0;
}

BOOL CALLBACK FindMain(HWND window, LPARAM found) {
  char caption[64] = "";
  GetWindowTextA(window, caption, sizeof caption);
  if (IsDialogOfThisProcess(window) && lstrcmpA(caption, "Zarvetto") == 0 &&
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

void ReportMain(HANDLE file) {
  HWND main = nullptr;
  EnumWindows(FindMain, reinterpret_cast<LPARAM>(&main));
  if (main == nullptr) return;
  char line[512];
  HMENU menu = GetSystemMenu(main, FALSE);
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
  const LRESULT big = SendMessageA(main, WM_GETICON, ICON_BIG, 0);
  const LRESULT small = SendMessageA(main, WM_GETICON, ICON_SMALL, 0);
  HICON app = LoadIconA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(128));
  wsprintfA(line, "icons %lu %lu %lu\n", static_cast<unsigned long>(big),
            static_cast<unsigned long>(small),
            static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(app)));
  Write(file, line);
}

// The system icons are shared: LoadIcon hands this process the very handle
// that its message boxes show.
int SystemIconNumber(HICON icon) {
  // IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK
  const int numbers[] = {32513, 32514, 32515, 32516};
  for (int number : numbers) {
    if (icon == LoadIconA(nullptr, MAKEINTRESOURCEA(number))) return number;
  }
  return 0;
}

void ReportBox(HANDLE file, HWND dialog) {
  // The icon's control id: 0x440 under Wine, 0x14 on Windows.
  const int iconIds[] = {0x440, 0x14};
  for (int id : iconIds) {
    HWND control = GetDlgItem(dialog, id);
    if (control == nullptr || (GetWindowLongA(control, GWL_STYLE) & SS_TYPEMASK) != SS_ICON) {
      continue;
    }
    HICON icon = reinterpret_cast<HICON>(SendMessageA(control, STM_GETICON, 0, 0));
    char line[64];
    wsprintfA(line, "box %lu %d\n", static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(dialog)),
              SystemIconNumber(icon));
    Write(file, line);
    return;
  }
}

void ReportFileList(HANDLE file, HWND dialog) {
  HWND view = FindWindowExA(dialog, nullptr, "SHELLDLL_DefView", nullptr);
  HWND list = view != nullptr ? FindWindowExA(view, nullptr, WC_LISTVIEWA, nullptr) : nullptr;
  if (list == nullptr) return;
  const int count = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    char name[MAX_PATH] = "";
    LVITEMA item{};
    item.iSubItem = 0;
    item.pszText = name;
    item.cchTextMax = sizeof name;
    SendMessageA(list, LVM_GETITEMTEXTA, i, reinterpret_cast<LPARAM>(&item));
    char line[MAX_PATH + 32];
    wsprintfA(line, "file %lu %s\n", static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(dialog)),
              name);
    Write(file, line);
  }
}

BOOL CALLBACK ReportDialog(HWND window, LPARAM file) {
  if (IsDialogOfThisProcess(window)) {
    ReportBox(reinterpret_cast<HANDLE>(file), window);
    ReportFileList(reinterpret_cast<HANDLE>(file), window);
  }
  return TRUE;
}

DWORD WINAPI Report(void*) {
  char folder[MAX_PATH] = "", path[MAX_PATH], partial[MAX_PATH];
  GetTempPathA(sizeof folder, folder);
  wsprintfA(path, "%swindow-probe-%lu.txt", folder, GetCurrentProcessId());
  wsprintfA(partial, "%s.part", path);
  HANDLE file = CreateFileA(partial, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file != INVALID_HANDLE_VALUE) {
    ReportMain(file);
    EnumWindows(ReportDialog, reinterpret_cast<LPARAM>(file));
    CloseHandle(file);
    MoveFileExA(partial, path, MOVEFILE_REPLACE_EXISTING);
  }
  FreeLibraryAndExitThread(self, 0);
}

}  // namespace

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) {
    self = instance;
    // The loader lock is held here; the report runs once it is released.
    HANDLE thread = CreateThread(nullptr, 0, Report, nullptr, 0, nullptr);
    if (thread != nullptr) CloseHandle(thread);
  }
  return TRUE;
}
