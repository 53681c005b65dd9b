#pragma once
// One line on a terminal's standard error: entries and bytes done of the
// total, rate and time left; redrawn at most ten times a second and gone at
// the end. Silent when standard error is no terminal.
#include <chrono>
#include <cstdint>
#include <functional>

namespace zarv {

struct ProgressCounts {
  std::uint32_t entriesDone, entries;
  std::uint64_t bytesDone, bytes;
};
// Hears every step of every run, whether or not a line is shown; a window
// shows its own. An empty watcher stops it.
using ProgressWatcher = std::function<void(const ProgressCounts& counts)>;
void WatchProgress(ProgressWatcher watcher);

class Progress {
 public:
  Progress(bool shown, std::uint32_t entries, std::uint64_t bytes);
  ~Progress();
  void AddBytes(std::uint64_t bytes);
  void EntryDone();
  void Finish();

 private:
  using Clock = std::chrono::steady_clock;
  void Draw(bool now);

  bool shown_;
  bool drawn_ = false;
  std::size_t drawnLength_ = 0;
  std::uint32_t entries_;
  std::uint64_t bytes_;
  std::uint32_t entriesDone_ = 0;
  std::uint64_t bytesDone_ = 0;
  Clock::time_point start_;
  Clock::time_point lastDraw_;
};

}  // namespace zarv
