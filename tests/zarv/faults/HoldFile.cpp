// Windows: holds a file open and shared with no one (or only with readers),
// as another program would, while a marker file exists.
//   zarv_hold_file FILE MARKER [read]
// It creates MARKER once FILE is open, and closes FILE when MARKER is gone.
#include <windows.h>

int wmain(int argc, wchar_t** argv) {
  if (argc != 3 && argc != 4) return 2;
  const DWORD share = argc == 4 ? FILE_SHARE_READ : 0;
  const HANDLE held = CreateFileW(argv[1], GENERIC_READ, share, nullptr, OPEN_EXISTING, 0, nullptr);
  if (held == INVALID_HANDLE_VALUE) return 1;
  const HANDLE marker = CreateFileW(argv[2], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  CloseHandle(marker);
  while (GetFileAttributesW(argv[2]) != INVALID_FILE_ATTRIBUTES) Sleep(5);
  CloseHandle(held);
  return 0;
}
