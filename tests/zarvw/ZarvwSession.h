#pragma once
// zarvw.exe started for a test, and what its window shows, read from another
// process: list rows and status bar parts through memory allocated in zarvw,
// edit and button texts by window messages.
#include <windows.h>

#include <string>
#include <vector>

#include "TestFiles.h"
#include "WindowDriver.h"

namespace zarvw_e2e {

using Row = std::vector<std::wstring>;  // index, name, size, offset, problems

class ZarvwSession {
 public:
  // Starts the program with the arguments (already quoted) and waits for its
  // main window; false when none appears.
  bool Start(const std::string& arguments, const std::string& workingFolder);
  // Writes the archive into folder (ending in a backslash) and starts the
  // program with it; true once the list holds every entry.
  bool Open(const std::string& folder, const e2e::Archive& archive);
  e2e::Program& Process() { return program_; }
  HWND Main() const { return main_; }
  HWND Item(int id) const { return GetDlgItem(main_, id); }

  int RowCount() const;
  // Waits until the list holds count rows; the count it holds then.
  int WaitForRowCount(int count) const;
  std::vector<Row> Rows() const;
  std::wstring StatusPart(int part) const;
  // Polls until the status bar's part holds expected; what it holds then.
  std::wstring WaitForStatus(int part, const std::wstring& expected) const;
  std::wstring TextOf(int id) const;
  bool Enabled(int id) const { return IsWindowEnabled(Item(id)) != FALSE; }

  // What the window does when the column's header is clicked.
  void ClickColumn(int column) const;
  void SelectRows(const std::vector<int>& rows) const;
  // Only this row selected.
  void SelectOnly(int row) const;
  // Polls until the control holds expected; what it holds then.
  std::wstring WaitForText(int id, const std::wstring& expected) const;
  void SetFilter(const std::wstring& pattern) const;
  // Drops the file on the window as the shell does: a DROPFILES block,
  // here made in zarvw's own memory.
  void DropFile(const std::wstring& path) const;
  // A menu command, an accelerator's or a button's, as the window receives it.
  void Command(int id) const;

 private:
  e2e::Program program_;
  HWND main_ = nullptr;
};

// The archive as A.HED and its data file in folder (ending in a backslash).
bool WriteArchive(const std::string& folder, const e2e::Archive& archive);

// Wide text of the window (a caption, a button, a static or an edit).
std::wstring WideText(HWND window);

}  // namespace zarvw_e2e
