#pragma once
// extract and pack asked for directly, by a front end that has no command
// line (a window): the same checks, names, manifest and writing as the
// commands themselves, quiet, with the output's own defaults.
#include <cstdint>
#include <string>
#include <vector>

#include "ExtractChecks.h"

namespace zarv {

// What an extract did, for a front end that shows it.
struct ExtractSummary {
  std::uint32_t written = 0;  // whole, however the run ended
  std::uint32_t skipped = 0;  // existing files kept
  std::uint32_t renamed = 0;  // written under a file name other than their name
};

struct ExtractRequest {
  std::string index;
  std::string folder;  // "" is the current folder
  Existing existing = Existing::Replace;
  std::vector<std::uint32_t> entries;  // by index; none is every entry
  ExtractSummary* summary = nullptr;   // filled when given, from the first write on
};

struct PackRequest {
  std::string folder;
  std::string index;  // the new index file
};

// zarv's exit status.
int RunExtract(const ExtractRequest& request);
int RunPack(const PackRequest& request);

}  // namespace zarv
