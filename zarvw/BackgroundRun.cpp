/*
 * Runs the work on one thread, which shares the counts and messages with the window's thread under
 * lock_. Finish must come between two calls of Start, because assigning to a joinable std::thread
 * ends the program. Running stays true until Finish has joined, even when the work is done.
 */
#include "BackgroundRun.h"

#include <utility>

#include "Console.h"
#include "Progress.h"
#include "Platform.h"

using namespace zarv;

BackgroundRun::~BackgroundRun() {
  if (thread_.joinable()) {
    // Stop only asks; the join waits for the work to return, since its thread and both callbacks
    // use this object.
    Stop();
    thread_.join();
  }
  SetMessageSink(nullptr);
  WatchProgress(nullptr);
}

void BackgroundRun::Start(HWND window, UINT doneMessage, std::function<int()> work) {
  {
    std::lock_guard<std::mutex> hold(lock_);
    counts_ = RunCounts();
    messages_.clear();
  }
  // A stop asked during the run before must not carry over into this one.
  platform::ClearInterrupt();
  SetMessageSink([this](std::string_view message) {
    std::lock_guard<std::mutex> hold(lock_);
    messages_.emplace_back(message);
  });
  WatchProgress([this](const ProgressCounts& counts) {
    std::lock_guard<std::mutex> hold(lock_);
    counts_ = {counts.entriesDone, counts.entries, counts.bytesDone, counts.bytes};
  });
  thread_ = std::thread([this, window, doneMessage, work = std::move(work)] {
    status_ = work();
    PostMessageW(window, doneMessage, 0, 0);
  });
}

void BackgroundRun::Stop() { platform::Interrupt(); }

RunCounts BackgroundRun::Counts() const {
  std::lock_guard<std::mutex> hold(lock_);
  return counts_;
}

int BackgroundRun::Finish(std::vector<std::string>* messages) {
  if (thread_.joinable()) thread_.join();
  SetMessageSink(nullptr);
  WatchProgress(nullptr);
  std::lock_guard<std::mutex> hold(lock_);
  *messages = std::move(messages_);
  messages_.clear();
  return status_;
}
