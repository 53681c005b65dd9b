/*
 * Helpers that convert strings and that write, read, list and size files by wide path, so that
 * tests can handle names outside the ANSI code page. Each call opens and closes its own handle and
 * shares no state with the others. Failures come back as a value, such as false, "<missing>" or an
 * empty list, and nothing is thrown for them here.
 */
#include "WideFiles.h"

#include <windows.h>

#include <algorithm>

namespace zarvw_e2e {

// Each byte becomes one unit with no decoding, so the input must be ASCII.
std::wstring WideOf(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

std::string Narrow(const std::wstring& text) {
  // The first call only measures, and the second fills. The length is passed explicitly, so no
  // terminator is counted, and an empty text gives an empty string.
  const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), &narrow[0], length,
                      nullptr, nullptr);
  return narrow;
}

bool WriteWide(const std::wstring& path, const std::string& bytes) {
  const HANDLE file =
      CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  // A short write counts as a failure too. The handle is closed either way.
  const bool ok =
      WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
      written == bytes.size();
  CloseHandle(file);
  return ok;
}

std::string ReadWide(const std::wstring& path) {
  const HANDLE file =
      CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return "<missing>";
  std::string bytes;
  char buffer[65536];
  DWORD got = 0;
  while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) bytes.append(buffer, got);
  CloseHandle(file);
  return bytes;
}

std::vector<std::wstring> FilesInWide(const std::wstring& folder) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found;
  // The "*" is appended directly, so folder must end in a backslash.
  const HANDLE search = FindFirstFileW((folder + L"*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    // This also drops the "." and ".." entries.
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(found.cFileName);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  // The file system's own order is not fixed.
  std::sort(names.begin(), names.end());
  return names;
}

bool SparseFile(const std::wstring& path, const std::string& head, std::uint64_t length) {
  const HANDLE file =
      CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  LARGE_INTEGER end;
  // The end is set from the start of the file, so a length below the head's size cuts the head.
  end.QuadPart = static_cast<LONGLONG>(length);
  const bool ok =
      WriteFile(file, head.data(), static_cast<DWORD>(head.size()), &written, nullptr) &&
      SetFilePointerEx(file, end, nullptr, FILE_BEGIN) && SetEndOfFile(file);
  CloseHandle(file);
  return ok;
}

}  // namespace zarvw_e2e
