// The Windows half of the benchmark that bench/run.sh drives: it writes the
// sample archives and makes one measurement per process, so that each
// measurement's peak memory is its own.
#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "ExtractArchive.h"
#include "Floor.h"
#include "SampleArchive.h"

namespace {

double Now() {
  LARGE_INTEGER frequency, counter;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&counter);
  return static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Prints the seconds taken, the peak working set above the one at the start,
// and the result.
int MeasureOnce(bool floor, bool keep, const char* indexPath, const char* outputFolder) {
  PROCESS_MEMORY_COUNTERS before = {}, after = {};
  GetProcessMemoryInfo(GetCurrentProcess(), &before, sizeof before);
  double start = Now();
  int result =
      floor ? ExtractFloor(indexPath, outputFolder, keep) : ExtractArchive(indexPath, outputFolder);
  double seconds = Now() - start;
  GetProcessMemoryInfo(GetCurrentProcess(), &after, sizeof after);
  SIZE_T peak = after.PeakWorkingSetSize > before.WorkingSetSize
                    ? after.PeakWorkingSetSize - before.WorkingSetSize
                    : 0;
  std::printf("MEASURED %.9f %llu %d\n", seconds, static_cast<unsigned long long>(peak), result);
  return result == 0 ? 0 : 1;
}

int Usage() {
  std::fprintf(stderr,
               "usage: extract_bench gen FOLDER COUNT MINSIZE MAXSIZE [PREFIX...]\n"
               "       extract_bench run|floor|keep INDEX OUTPUTFOLDER\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string mode = argc > 1 ? argv[1] : "";
  if ((mode == "run" || mode == "floor" || mode == "keep") && argc == 4) {
    std::string folder = argv[3];
    if (!folder.empty() && folder.back() != '\\') folder += '\\';
    return MeasureOnce(mode != "run", mode == "keep", argv[2], folder.c_str());
  }
  if (mode == "gen" && argc >= 6) {
    std::vector<unsigned> prefixes;
    for (int i = 6; i < argc; ++i) prefixes.push_back(std::strtoul(argv[i], nullptr, 10));
    bool ok = WriteSampleArchive(argv[2], std::strtoul(argv[3], nullptr, 10),
                                 std::strtoul(argv[4], nullptr, 10),
                                 std::strtoul(argv[5], nullptr, 10), prefixes);
    return ok ? 0 : 1;
  }
  return Usage();
}
