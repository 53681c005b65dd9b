#pragma once
// One running Zarvetto.exe and the windows of its road: the main dialog, the
// two Open dialogs and the boxes, all owned by the main dialog.
#include <windows.h>

#include <string>
#include <vector>

#include "WindowDriver.h"

namespace e2e {

constexpr int kExtractButton = 1000;

extern const char kIndexTitle[];   // "入力フォルダ選択"
extern const char kOutputTitle[];  // "出力フォルダ選択"
extern const char kDoneText[];     // "解凍完了!"
extern const char kVersionTitle[];

class ZarvettoSession {
 public:
  // Starts the program in folder and waits for its main dialog.
  bool Start(const std::string& folder);
  Program& Process() { return program_; }
  DWORD Id() const { return program_.Id(); }
  HWND Main() const { return main_; }

  void ClickExtract() { Press(main_, kExtractButton); }
  // The next window of the process with that caption owned by the main dialog.
  HWND WaitOwned(const std::string& caption);
  HWND WaitOwned(Match match);
  std::string Windows() const { return DescribeWindows(program_.Id()); }

  // What the probe library, loaded into the program, reports: one line per
  // item (see WindowProbe.cpp); empty when it could not be loaded.
  std::vector<std::string> Probe();

  // Ends the program with its Exit button and returns the exit code.
  DWORD Exit();

 private:
  Program program_;
  HWND main_ = nullptr;
};

// The Open dialogs start in the folder this executable used last, remembered
// per executable name; tests that rely on the current folder forget it first.
void ForgetOpenDialogFolders();

// Checks an Open dialog's owner, filter, initial file-name text and that its
// read-only check box is hidden.
void ExpectOpenDialog(HWND dialog, HWND owner, const std::string& filter,
                      const std::string& initialText);

// Centred over the owner, then moved back inside the work area where it would
// stick out; within a pixel of rounding.
void ExpectCentredOver(HWND window, HWND owner);

// A progress window in reach: wholly inside the work area, its 中止 too, and
// not over the main dialog.
void ExpectInReach(HWND progress, HWND mainDialog);
// The later of two progress windows leaves the caption of the earlier one
// uncovered.
void ExpectCaptionUncovered(HWND earlier, HWND later);

// The names in an Open dialog's file list (read by the probe), sorted, once
// the list holds any; empty when it stays empty.
std::vector<std::string> WaitForFileList(ZarvettoSession& z, HWND dialog);

}  // namespace e2e
