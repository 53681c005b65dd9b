#pragma once
// A run that is in the middle of one entry for seconds: a few small entries,
// then one of 3.75 GiB, which the data file holds as a hole, then one more.
#include <windows.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "TestFiles.h"
#include "WindowDriver.h"
#include "ZarvettoSession.h"

namespace e2e {

extern const char kBigEntry[];        // "BIG.BIN"
extern const char kStoppedCaption[];  // "解凍中止"

// Lets a thread of the program run for one millisecond in every ten, as a slow
// disk would, so that a run stays inside one entry for many seconds whatever
// the machine; the thread runs freely again once the brake is gone.
class Brake {
 public:
  explicit Brake(DWORD threadId);
  ~Brake();
  Brake(const Brake&) = delete;
  Brake& operator=(const Brake&) = delete;

 private:
  HANDLE thread_;
  std::atomic<bool> released_{false};
  std::thread loop_;
};

struct LongRun {
  // The archive in a folder of its own below work, and an empty output folder.
  LongRun(const TempFolder& work, const std::string& label);

  std::string indexName;
  std::string indexPath;
  std::string output;
  std::vector<std::pair<std::string, std::string>> before;  // the small entries before
  std::vector<std::pair<std::string, std::string>> after;   // and after the big one
  std::unique_ptr<Brake> brake;  // on the run's thread once it has started
};

// Extract and both choices; the id of the worker's thread, which showed the
// dialogs and now runs, or 0 when a dialog did not appear.
DWORD ChooseRun(ZarvettoSession& z, const std::string& indexPath, const std::string& output);
// Starts the run with a brake on it and waits for its progress window, which
// shows the big entry; null when it does not appear.
HWND StartLongRun(ZarvettoSession& z, LongRun& run);
// The run's progress window.
Match ProgressOf(const std::string& indexName);

// The run was stopped inside the big entry: the entries before it are whole
// and nothing else is there.
void ExpectStoppedInTheBigEntry(const LongRun& run);
// Whether the window still shows the big entry being written.
bool WritesTheBigEntry(HWND progress);

}  // namespace e2e
