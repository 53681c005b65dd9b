#pragma once
// Archives and folders for the end-to-end tests, built in code a few bytes at a
// time so that each test shows exactly which bytes make its case.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace e2e {

// One index record: the entry name and its start offset in the data file.
struct Record {
  std::string name;
  uint32_t offset;
};

// An index file: the data file's name, the entry count, then the records; the
// last record given is the closing one (only its offset counts).
std::string IndexBytes(const std::string& dataName, const std::vector<Record>& records);

// A small archive: entries (name and contents) laid end to end in the data file.
struct Archive {
  std::string dataName;
  std::vector<std::pair<std::string, std::string>> entries;

  std::string Index() const;
  std::string Data() const;
};

bool WriteBytes(const std::string& path, const std::string& bytes);
// The file's bytes; "<missing>" when it cannot be read, so that a comparison
// with expected contents fails readably.
std::string ReadBytes(const std::string& path);
bool Exists(const std::string& path);
// Deletes folder (ending with a backslash) and everything below it.
void RemoveTree(const std::string& folder);
// Names of the files in folder (not "." or ".."), sorted.
std::vector<std::string> FilesIn(const std::string& folder);

// A fresh, empty folder below the Wine user's temp folder, removed with all it
// holds when the object ends. Path() ends with a backslash.
class TempFolder {
 public:
  explicit TempFolder(const std::string& label);
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& Path() const { return path_; }
  // Creates (if needed) and returns the sub-folder name, with a backslash.
  std::string Sub(const std::string& name) const;

 private:
  std::string path_;
};

// A Linux path as the Wine programs see it (Z: drive); a Windows path unchanged.
std::string WindowsPath(const std::string& path);
// One command-line argument, quoted so that the C run time reads it back whole.
std::string Quoted(const std::string& argument);

}  // namespace e2e
