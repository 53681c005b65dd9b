#pragma once
// The commands behind the dispatcher, one source file each.
#include <cstdint>
#include <string>
#include <vector>

struct ReportOptions {
  std::string index;
  bool json = false;
};

enum class Existing { Replace, Skip, Stop };

// What an extract did, for a front end that shows it.
struct ExtractSummary {
  std::uint32_t written = 0;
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

struct CompareOptions {
  std::string first;
  std::string second;
  bool json = false;
};

int RunList(const ReportOptions& options);
int RunTest(const ReportOptions& options);
int RunExtract(const ExtractOptions& options);
int RunPack(const PackOptions& options);
int RunCompare(const CompareOptions& options);

// The whole program: args without the program's own name, as UTF-8.
int RunZarv(const std::vector<std::string>& args);
