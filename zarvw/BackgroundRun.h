#pragma once
// One zarv command run on a thread of its own while the window stays alive:
// its messages collected, its progress counted, a stop asked by the same flag
// that Ctrl+C sets for zarv. One run at a time.
#include <windows.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct RunCounts {
  std::uint32_t entriesDone = 0, entries = 0;
  std::uint64_t bytesDone = 0, bytes = 0;
};

class BackgroundRun {
 public:
  ~BackgroundRun();
  // Runs work; posts doneMessage to window when it has returned.
  void Start(HWND window, UINT doneMessage, std::function<int()> work);
  bool Running() const { return thread_.joinable(); }
  void Stop();
  RunCounts Counts() const;
  // After doneMessage: the command's exit status and its messages.
  int Finish(std::vector<std::string>* messages);

 private:
  std::thread thread_;
  std::atomic<int> status_{0};
  mutable std::mutex lock_;
  RunCounts counts_;
  std::vector<std::string> messages_;
};
