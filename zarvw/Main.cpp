// zarvw: a window over zarv's reading, extracting and packing of archives.
// Its one argument, when given, is the archive to open ("Open with").
#include <windows.h>

#include <commctrl.h>
#include <objbase.h>
#include <shellapi.h>

#include "MainWindow.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
  const INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_LISTVIEW_CLASSES | ICC_BAR_CLASSES |
                                                              ICC_PROGRESS_CLASS |
                                                              ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  // The folder picker and the picture decoders are COM objects.
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  const HWND window = MainWindow::Create(instance, show);
  if (!window) return 1;
  auto* main = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));

  int count = 0;
  LPWSTR* args = CommandLineToArgvW(GetCommandLineW(), &count);
  if (args && count > 1) main->OpenPath(args[1]);
  LocalFree(args);

  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (IsWindow(window) && main->TranslateKeys(&message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  CoUninitialize();
  return static_cast<int>(message.wParam);
}
