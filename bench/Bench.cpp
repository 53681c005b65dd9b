// Measures the extraction run against the platform's floor. bench/run.sh
// drives it; every measurement runs in a fresh child process of its own, so
// each one's peak memory is its own.
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ArchiveEntry.h"
#include "ExtractArchive.h"
#include "Floor.h"
#include "SampleArchive.h"

namespace {

const DWORD kChildTimeoutMs = 10 * 60 * 1000;

struct Measurement {
  double seconds = 0;
  unsigned long long peakBytes = 0;  // peak working set above the one at the start
  int result = -1;
};

double Now() {
  LARGE_INTEGER frequency, counter;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&counter);
  return static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

int RunChild(const char* kind, const char* indexPath, const char* outputFolder,
             const char* resultPath) {
  bool floor = std::strcmp(kind, "floor") == 0;
  PROCESS_MEMORY_COUNTERS before = {}, after = {};
  before.cb = after.cb = sizeof before;
  GetProcessMemoryInfo(GetCurrentProcess(), &before, sizeof before);
  double start = Now();
  int result = floor ? ExtractFloor(indexPath, outputFolder)
                     : ExtractArchive(indexPath, outputFolder);
  double seconds = Now() - start;
  GetProcessMemoryInfo(GetCurrentProcess(), &after, sizeof after);

  FILE* out = std::fopen(resultPath, "w");
  if (out == nullptr) return 2;
  std::fprintf(out, "%.9f %llu %llu %llu %d\n", seconds,
               static_cast<unsigned long long>(before.WorkingSetSize),
               static_cast<unsigned long long>(before.PeakWorkingSetSize),
               static_cast<unsigned long long>(after.PeakWorkingSetSize), result);
  std::fclose(out);
  return result == 0 ? 0 : 1;
}

std::string OwnPath() {
  char path[MAX_PATH];
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  return path;
}

bool Spawn(const std::string& kind, const std::string& indexPath,
           const std::string& outputFolder, const std::string& scratch, Measurement& m) {
  std::string resultPath = scratch + "child-result.txt";
  DeleteFileA(resultPath.c_str());
  std::string exe = OwnPath();
  std::string command = "\"" + exe + "\" child " + kind + " \"" + indexPath + "\" \"" +
                        outputFolder + "\" \"" + resultPath + "\"";
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process = {};
  std::vector<char> line(command.begin(), command.end());
  line.push_back('\0');
  if (!CreateProcessA(exe.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process)) {
    return false;
  }
  CloseHandle(process.hThread);
  if (WaitForSingleObject(process.hProcess, kChildTimeoutMs) != WAIT_OBJECT_0) {
    TerminateProcess(process.hProcess, 9);
    CloseHandle(process.hProcess);
    return false;
  }
  CloseHandle(process.hProcess);

  FILE* in = std::fopen(resultPath.c_str(), "r");
  if (in == nullptr) return false;
  unsigned long long startSet = 0, startPeak = 0, peak = 0;
  int fields = std::fscanf(in, "%lf %llu %llu %llu %d", &m.seconds, &startSet, &startPeak,
                           &peak, &m.result);
  std::fclose(in);
  m.peakBytes = peak > startSet ? peak - startSet : 0;
  return fields == 5;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::string WithBackslash(std::string folder) {
  if (!folder.empty() && folder.back() != '\\') folder += '\\';
  return folder;
}

// Alternates the run and the floor, runs times each. With a prefilled folder
// every measurement starts from empty files of every entry name there; without
// one each goes into a new empty folder under scratch.
int Measure(const std::string& label, const std::string& indexPath, const std::string& scratch,
            const std::string& prefilled, int runs) {
  SampleIndex index;
  if (!ReadSampleIndex(indexPath, index)) {
    std::fprintf(stderr, "%s: cannot read %s\n", label.c_str(), indexPath.c_str());
    return 1;
  }
  const char* kinds[2] = {"run", "floor"};
  std::vector<double> seconds[2];
  unsigned long long peak[2] = {0, 0};
  bool matches[2] = {true, true};
  int failures = 0;
  // With a prefilled folder a first untimed round settles the caches.
  int first = prefilled.empty() ? 1 : 0;
  for (int round = first; round <= runs; ++round) {
    for (int i = 0; i < 2; ++i) {
      int k = (round % 2) ? i : 1 - i;
      std::string folder = prefilled;
      if (folder.empty()) {
        folder = scratch + label + "-" + kinds[k] + "-" + std::to_string(round) + "\\";
        CreateDirectoryA(folder.c_str(), nullptr);
      } else if (!TruncateOutputs(index, folder)) {
        std::fprintf(stderr, "%s: cannot empty the files in %s\n", label.c_str(), folder.c_str());
        return 1;
      }
      Measurement m;
      // Without its final backslash, which would escape the closing quote.
      if (!Spawn(kinds[k], indexPath, folder.substr(0, folder.size() - 1), scratch, m) ||
          m.result != 0) {
        std::fprintf(stderr, "%s: %s ended with result %d\n", label.c_str(), kinds[k], m.result);
        ++failures;
        matches[k] = false;
        continue;
      }
      if (round == first) matches[k] = OutputMatches(index, folder);
      if (round == 0) continue;
      seconds[k].push_back(m.seconds);
      peak[k] = std::max(peak[k], m.peakBytes);
    }
  }
  // The table shows a kind that failed or wrote other bytes instead of its time.
  const char* verdict[2];
  for (int k = 0; k < 2; ++k) {
    verdict[k] = seconds[k].size() < static_cast<size_t>(runs) ? "failed"
                 : matches[k]                                  ? "ok"
                                                               : "differs";
  }
  unsigned long long table = (index.entries.size() + 2) * sizeof(ArchiveEntry);
  std::printf("RESULT %s %llu %llu %lu %llu %.6f %.6f %llu %llu %d %s %s\n", label.c_str(),
              static_cast<unsigned long long>(index.entries.size()), index.bytes,
              static_cast<unsigned long>(index.largest), table,
              seconds[0].empty() ? 0.0 : Median(seconds[0]),
              seconds[1].empty() ? 0.0 : Median(seconds[1]), peak[0], peak[1], runs, verdict[0],
              verdict[1]);
  for (int k = 0; k < 2; ++k) {
    std::printf("TIMES %s %s", label.c_str(), kinds[k]);
    for (double s : seconds[k]) std::printf(" %.6f", s);
    std::printf("\n");
  }
  std::fflush(stdout);
  return failures == 0 && matches[0] && matches[1] ? 0 : 1;
}

int Usage() {
  std::fprintf(stderr,
               "usage: extract_bench gen FOLDER COUNT MINSIZE MAXSIZE [PREFIX...]\n"
               "       extract_bench measure LABEL INDEX SCRATCH PREFILLED|- RUNS\n"
               "       extract_bench child run|floor INDEX OUTPUT RESULTFILE\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "child" && argc == 6) {
    return RunChild(argv[2], argv[3], WithBackslash(argv[4]).c_str(), argv[5]);
  }
  if (mode == "gen" && argc >= 6) {
    std::vector<unsigned> prefixes;
    for (int i = 6; i < argc; ++i) prefixes.push_back(std::strtoul(argv[i], nullptr, 10));
    bool ok = WriteSampleArchive(WithBackslash(argv[2]), std::strtoul(argv[3], nullptr, 10),
                                 std::strtoul(argv[4], nullptr, 10),
                                 std::strtoul(argv[5], nullptr, 10), prefixes);
    return ok ? 0 : 1;
  }
  if (mode == "measure" && argc == 7) {
    std::string prefilled = std::strcmp(argv[5], "-") == 0 ? "" : WithBackslash(argv[5]);
    return Measure(argv[2], argv[3], WithBackslash(argv[4]), prefilled, std::atoi(argv[6]));
  }
  return Usage();
}
