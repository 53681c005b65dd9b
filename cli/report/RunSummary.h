#pragma once
// What extract and pack did, as one JSON document (--json) at the end of the
// run: the files written, skipped and renamed, those left out, and every
// error and warning printed on the way.
#include <functional>
#include <string>
#include <vector>

#include "ExitCodes.h"

namespace zarv {

struct Renamed {
  std::string name;  // the entry's name as text
  std::string file;  // the file it was written as
};

struct RunSummary {
  std::vector<std::string> written;  // paths, in the order written
  std::vector<std::string> skipped;  // files that existed and were kept
  std::vector<Renamed> renamed;
  std::vector<std::string> leftOut;  // entries (extract) or files (pack) not taken
};

// Runs run, then, when json, prints the summary it filled with its status.
ExitCode RunSummarized(bool json, const std::function<ExitCode(RunSummary*)>& run);

}  // namespace zarv
