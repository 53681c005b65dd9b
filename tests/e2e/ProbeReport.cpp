#include "ProbeReport.h"

#include <algorithm>
#include <cstdlib>

#include "E2eMain.h"
#include "TestFiles.h"

namespace e2e {
namespace {

// The text after "<kind> <window> " when the line is about that window.
bool ItemOf(const std::string& line, const char* kind, HWND window, std::string& rest) {
  const std::string prefix =
      std::string(kind) + " " + std::to_string(reinterpret_cast<UINT_PTR>(window)) + " ";
  if (line.compare(0, prefix.size(), prefix) != 0) return false;
  rest = line.substr(prefix.size());
  return true;
}

}  // namespace

std::vector<std::string> ReadProbe(Program& program) {
  char folder[MAX_PATH] = "";
  GetTempPathA(sizeof folder, folder);
  const std::string report =
      std::string(folder) + "window-probe-" + std::to_string(program.Id()) + ".txt";
  // A leftover file under the same process id would end the wait below at once with old lines.
  DeleteFileA(report.c_str());
  std::vector<std::string> lines;
  if (ProbeLibrary().empty() || !program.LoadLibraryInto(ProbeLibrary())) return lines;
  // Waits up to 500 * 20 ms, about 10 seconds. The probe renames its finished file to this name,
  // so one that exists is complete.
  for (int i = 0; i < 500 && !Exists(report); ++i) Sleep(20);
  const std::string text = ReadBytes(report);
  DeleteFileA(report.c_str());
  // The library unloads itself after its report; only then does a new load report again.
  for (int i = 0; i < 500 && program.HasLibrary(ProbeLibrary()); ++i) Sleep(20);
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  return lines;
}

int BoxIconIn(const std::vector<std::string>& report, HWND box) {
  std::string rest;
  for (const std::string& line : report) {
    if (ItemOf(line, "box", box, rest)) return std::atoi(rest.c_str());
  }
  return -1;
}

std::vector<std::string> FileListIn(const std::vector<std::string>& report, HWND dialog) {
  std::vector<std::string> names;
  std::string rest;
  for (const std::string& line : report) {
    if (ItemOf(line, "file", dialog, rest)) names.push_back(rest);
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace e2e
