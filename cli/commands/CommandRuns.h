#pragma once
// extract and pack with their options given directly, for a front end that
// has no command line (a window): the same checks, names, manifest and
// writing as the commands themselves.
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

struct ExtractOptions {
  std::string index;
  std::string folder;  // "" is the current folder
  Existing existing = Existing::Replace;
  bool strict = false;
  bool noManifest = false;
  bool quiet = false;
  std::vector<std::string> patterns;
  std::vector<std::uint32_t> entries;  // chosen by index instead of patterns
  ExtractSummary* summary = nullptr;   // filled when given, from the first write on
};

struct PackOptions {
  std::string folder;
  std::string index;     // the new index file
  std::string dataName;  // "" takes the manifest's, else the index's base name with .DAT
  std::string manifest;  // "" finds the one in folder
  bool add = false;
  bool quiet = false;
};

// zarv's exit status.
int RunExtract(const ExtractOptions& options);
int RunPack(const PackOptions& options);

}  // namespace zarv
