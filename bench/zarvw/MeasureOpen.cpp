// Opening 65,535 entries in zarvw to a painted list, against `zarv list` of
// the same archive, both net of start-up (the same program given an archive
// without entries). Every measurement is a fresh process; kinds alternate.
//
//   zarvw_measure ZARVW.EXE ZARV.EXE FOLDER [RUNS]
//
// Writes the two archives into FOLDER and prints one table row.
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The largest count that the index's 16-bit count field can hold.
const std::uint32_t ENTRIES = 65535;

// Low byte first, whatever the machine's own order: 0x1234 is stored as 34 12. Put32 builds on
// this, so its low half comes first too.
void Put16(std::string* bytes, std::uint32_t value) {
  bytes->push_back(static_cast<char>(value & 0xFF));
  bytes->push_back(static_cast<char>((value >> 8) & 0xFF));
}
void Put32(std::string* bytes, std::uint32_t value) {
  Put16(bytes, value & 0xFFFF);
  Put16(bytes, value >> 16);
}

// count entries of 16 bytes each, named E00000.BIN on.
bool WriteArchive(const std::wstring& folder, const wchar_t* index, std::uint32_t count) {
  // The index is a 15-byte name field, the 16-bit count and 20-byte records, each a 16-byte name
  // and a 32-bit offset. With no entries it is 15 + 2 + 20 = 37 bytes.
  std::string bytes("BENCH.DAT", 9);
  bytes.resize(15, '\0');
  Put16(&bytes, count);
  char name[17];
  // Runs one step past the last entry: the extra record has an empty name and the offset where the
  // last entry ends, so an entry's size follows from two neighbouring offsets. With 3 entries the
  // offsets are 0, 16, 32 and 48.
  for (std::uint32_t k = 0; k <= count; ++k) {
    std::snprintf(name, sizeof name, "E%05u.BIN", k);
    std::string field(k < count ? name : "");
    field.resize(16, '\0');
    bytes += field;
    Put32(&bytes, k * 16);
  }
  const auto write = [](const std::wstring& path, const std::string& content) {
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD done = 0;
    const bool ok = WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &done, nullptr);
    CloseHandle(file);
    return ok && done == content.size();
  };
  return write(folder + L"\\" + index, bytes) &&
         write(folder + L"\\BENCH.DAT", std::string(std::size_t{16} * count, 'x'));
}

double Now() {
  LARGE_INTEGER at, rate;
  QueryPerformanceCounter(&at);
  QueryPerformanceFrequency(&rate);
  return static_cast<double>(at.QuadPart) / static_cast<double>(rate.QuadPart);
}

// Returns the process handle, which the caller must close, or null when the process cannot be
// started. Handle inheritance is on so that output, if inheritable, reaches the child.
HANDLE Start(const std::wstring& commandLine, HANDLE output) {
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = output;
  startup.hStdError = output;
  PROCESS_INFORMATION info = {};
  // CreateProcessW may write into its command line, so it gets a copy of its own.
  std::wstring line = commandLine;
  if (!CreateProcessW(nullptr, &line[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup,
                      &info)) {
    return nullptr;
  }
  CloseHandle(info.hThread);
  return info.hProcess;
}

struct Found {
  DWORD process;
  HWND window;
};

// Returning FALSE ends the enumeration at the first match; without one, found->window stays null
// and the caller asks again. The process is compared as well as the class, so another open zarvw
// window is not taken.
BOOL CALLBACK FindMain(HWND window, LPARAM lParam) {
  auto* found = reinterpret_cast<Found*>(lParam);
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  wchar_t type[64];
  if (process == found->process && GetClassNameW(window, type, 64) &&
      std::wstring(type) == L"ZarvwMainWindow") {
    found->window = window;
    return FALSE;
  }
  return TRUE;
}

// Seconds from the start of zarvw to its list holding rows rows, painted.
double TimeWindow(const std::wstring& zarvw, const std::wstring& index, int rows) {
  const double start = Now();
  const HANDLE process = Start(L"\"" + zarvw + L"\" \"" + index + L"\"", nullptr);
  if (!process) return -1;
  Found found = {GetProcessId(process), nullptr};
  double seconds = -1;
  // Polls until the rows are there, and gives up with -1 when zarvw exits or 60 seconds pass.
  // Visibility is tested too, because with rows at 0 the count alone could match before the window
  // is shown.
  for (;;) {
    if (!found.window) EnumWindows(FindMain, reinterpret_cast<LPARAM>(&found));
    const HWND list = found.window ? GetDlgItem(found.window, 2001) : nullptr;
    if (list && IsWindowVisible(found.window) &&
        SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) == rows) {
      // The paint is done in zarvw's thread before this returns.
      RedrawWindow(list, nullptr, nullptr, RDW_UPDATENOW);
      seconds = Now() - start;
      break;
    }
    if (WaitForSingleObject(process, 0) == WAIT_OBJECT_0 || Now() - start > 60) break;
    Sleep(0);
  }
  // The time is already taken, so closing does not count in the result. The window gets 10 seconds
  // to close by itself before the process is ended by force.
  if (found.window) PostMessageW(found.window, WM_CLOSE, 0, 0);
  if (WaitForSingleObject(process, 10000) != WAIT_OBJECT_0) TerminateProcess(process, 1);
  CloseHandle(process);
  return seconds;
}

// Measures to the end of the process, with its output sent to NUL so that no console drawing is
// timed.
double TimeList(const std::wstring& zarv, const std::wstring& index) {
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  const HANDLE sink = CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_WRITE, &inherit, OPEN_EXISTING,
                                  0, nullptr);
  const double start = Now();
  const HANDLE process = Start(L"\"" + zarv + L"\" list \"" + index + L"\"", sink);
  if (!process) return -1;
  WaitForSingleObject(process, INFINITE);
  const double seconds = Now() - start;
  CloseHandle(process);
  CloseHandle(sink);
  return seconds;
}

// Takes a copy, so sorting leaves the caller's order alone. values must not be empty; of 7 it
// gives the fourth smallest, of 6 also the fourth, the upper of the middle two.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: zarvw_measure ZARVW.EXE ZARV.EXE FOLDER [RUNS]\n");
    return 2;
  }
  const std::wstring zarvw = argv[1], zarv = argv[2], folder = argv[3];
  const int runs = argc > 4 ? _wtoi(argv[4]) : 7;
  if (!WriteArchive(folder, L"FULL.HED", ENTRIES) || !WriteArchive(folder, L"EMPTY.HED", 0)) {
    std::fprintf(stderr, "cannot write the archives into the folder\n");
    return 2;
  }
  const std::wstring full = folder + L"\\FULL.HED", empty = folder + L"\\EMPTY.HED";
  std::vector<double> window, windowStart, list, listStart;
  TimeWindow(zarvw, full, ENTRIES);  // untimed: the first start reads everything from disk
  TimeList(zarv, full);
  for (int run = 0; run < runs; ++run) {
    // A changing order, so no kind always follows the same other.
    for (int kind = 0; kind < 4; ++kind) {
      // Run 0 goes 0, 1, 2, 3 and run 1 goes 1, 2, 3, 0.
      switch ((kind + run) % 4) {
        case 0:
          window.push_back(TimeWindow(zarvw, full, ENTRIES));
          break;
        case 1:
          windowStart.push_back(TimeWindow(zarvw, empty, 0));
          break;
        case 2:
          list.push_back(TimeList(zarv, full));
          break;
        case 3:
          listStart.push_back(TimeList(zarv, empty));
          break;
      }
    }
  }
  for (const auto* values : {&window, &windowStart, &list, &listStart}) {
    // The exact comparison works because failures return the literal -1, which no elapsed time
    // equals. One failure voids the whole table row.
    if (std::find(values->begin(), values->end(), -1.0) != values->end()) {
      std::fprintf(stderr, "a measurement failed\n");
      return 1;
    }
  }
  // Medians of 0.300 s in full and 0.100 s at start-up leave 0.200 s net.
  const double windowNet = Median(window) - Median(windowStart);
  const double listNet = Median(list) - Median(listStart);
  std::printf("| Entries | Runs | zarvw to a painted list (s) | its start-up (s) | zarv list (s) | "
              "its start-up (s) | zarvw net / zarv list net |\n");
  std::printf("|---:|---:|---:|---:|---:|---:|---:|\n");
  std::printf("| %u | %d | %.3f | %.3f | %.3f | %.3f | %.2fx |\n", ENTRIES, runs, Median(window),
              Median(windowStart), Median(list), Median(listStart), windowNet / listNet);
  return 0;
}
