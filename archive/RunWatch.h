#pragma once
// How a front end follows a run and stops it, without the run knowing any window.
#include <windows.h>

// Where a run stands.
struct RunProgress {
  int entryCount;
  ULONGLONG byteCount;     // of all entries together
  int entriesWritten;      // entries whose files are complete
  ULONGLONG bytesWritten;  // the pieces written so far, of the current entry too
  const char* entryName;   // the entry being written
};

class RunWatch {
 public:
  // Asked before each entry's file is created and before each further piece
  // of an entry: false stops the run there.
  virtual bool GoOn(const RunProgress& progress) = 0;

 protected:
  ~RunWatch() = default;
};

// A run's standing and the watch it answers to; an unwatched run has none.
struct WatchedRun {
  RunWatch* watch;
  RunProgress progress;
};

inline bool GoesOn(const WatchedRun& run) {
  return run.watch == NULL || run.watch->GoOn(run.progress);
}
