#pragma once
// Archives built in code, a scratch folder per test, and, through the
// archive's tables, the test program's own fatal reports and memory blocks.
#include <windows.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "TestFiles.h"

using Bytes = std::string;
// Records as (name, start offset); the last one given is the closing record.
using e2e::IndexBytes;
using e2e::Record;

// "50 41 43" -> the three bytes.
Bytes Hex(const char* hex);
// length bytes that differ from their neighbours, so misplaced bytes show.
Bytes Pattern(size_t length, unsigned seed = 0);

// A fresh folder for the running test, absolute, ending with a backslash.
class Scratch {
 public:
  Scratch();
  const std::string& Folder() const { return m_folder; }
  std::string Path(const std::string& name) const { return m_folder + name; }
  std::string MakeFolder(const std::string& name) const;  // with its backslash
  void Write(const std::string& name, const Bytes& bytes) const;
  Bytes Read(const std::string& name) const;
  // Without opening the file, so also while a run holds it; -1 when missing.
  long long SizeOf(const std::string& name) const;
  // Names of the files and folders in subfolder, sorted.
  std::vector<std::string> Files(const std::string& subfolder) const;

 private:
  std::string m_folder;
};

// What a fatal report throws in the test program instead of ending the process.
struct FatalReport {
  int kind;
  std::string path;
};
// Runs action and returns the report it raised; fails the test when none.
FatalReport ExpectFatal(const std::function<void()>& action);

// The test program's memory blocks: no block larger than the limit is given.
struct BlockLog {
  SIZE_T limit = static_cast<SIZE_T>(-1);
  std::vector<SIZE_T> taken;  // sizes of the blocks handed out
  int live = 0;
  std::set<HLOCAL> held;  // the blocks not yet released
};
BlockLog& Blocks();
// Releases the blocks a fatal report left taken.
void ReleaseHeldBlocks();
