#pragma once
#include <windows.h>

#include <string>
#include <vector>

// An archive as the benchmark knows it: what it wrote, read back from its index.
struct SampleEntry {
  std::string name;
  DWORD offset;
  DWORD size;
};

struct SampleIndex {
  std::string dataName;
  std::vector<SampleEntry> entries;
  DWORD largest = 0;
  unsigned long long bytes = 0;
};

// Writes folder\A.DAT with count entries of minSize to maxSize bytes, the index
// folder\A.HED, one more index folder\A<n>.HED for each prefix length n, and
// folder\names.txt with every entry name, one a line.
bool WriteSampleArchive(const std::string& folder,
                        unsigned count,
                        DWORD minSize,
                        DWORD maxSize,
                        const std::vector<unsigned>& prefixes);

bool ReadSampleIndex(const std::string& indexPath, SampleIndex& index);

// True when every entry's file in outputFolder holds exactly the entry's bytes.
bool OutputMatches(const SampleIndex& index, const std::string& outputFolder);

// Empties every entry's file in outputFolder, so each measurement starts alike.
bool TruncateOutputs(const SampleIndex& index, const std::string& outputFolder);
