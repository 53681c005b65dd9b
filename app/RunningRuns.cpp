#include "RunningRuns.h"

#include <windows.h>

#include <atomic>

#include "ProgressWatch.h"
#include "ReportFatal.h"

namespace {

std::atomic<int> runsGoingOn(0);
std::atomic<bool> endingEveryRun(false);
std::atomic<bool> endingWithOwnCode(false);
thread_local CProgressWatch* threadRun = nullptr;

void StopEveryRun() {
  endingEveryRun.store(true);
  while (runsGoingOn.load() > 0) {
    // Messages sent to this thread's windows are served meanwhile, so a run
    // that closes its window never waits on this thread.
    MSG msg;
    PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
    Sleep(5);
  }
}

}  // namespace

bool BeginRun(CProgressWatch* watch) {
  runsGoingOn.fetch_add(1);
  // Read after the count is raised: a program that ends either waits for this
  // run or is seen here.
  if (endingEveryRun.load()) {
    runsGoingOn.fetch_sub(1);
    return false;
  }
  threadRun = watch;
  return true;
}

void EndRun() {
  if (threadRun == nullptr) return;
  threadRun->Close();
  threadRun = nullptr;
  runsGoingOn.fetch_sub(1);
}

bool EndingEveryRun() { return endingEveryRun.load(std::memory_order_relaxed); }

void StopEveryRunBeforeExit() {
  endingWithOwnCode.store(true);
  StopEveryRun();
}

void StopEveryRunBeforeTheEnd() {
  StopEveryRun();
  // That thread ends the process, with its code, once every run has stopped.
  if (endingWithOwnCode.load()) Sleep(INFINITE);
}

void StopEveryRunOnFatalFailure() {
  fatalEnding.beforeBox = EndRun;
  fatalEnding.beforeExit = StopEveryRunBeforeExit;
}
