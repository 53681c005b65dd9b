#pragma once
// The run's file calls through the test's own table while an object lives:
// every handle the run opens is known, so the ones a fatal report leaves open
// are closed afterwards, a call can be made to fail on purpose, and a
// read-only file is refused as Windows refuses it.
#include <windows.h>

#include <functional>
#include <string>

struct IoFaults {
  // The n-th read or write of the run (counted from 1, 0 for none) fails, or
  // moves only half its bytes and reports that count.
  int failRead = 0;
  int shortRead = 0;
  int failWrite = 0;
  int shortWrite = 0;
};

class TrackedIo {
 public:
  TrackedIo();
  // Closes what the run left open and puts the system's calls back.
  ~TrackedIo();
  TrackedIo(const TrackedIo&) = delete;
  TrackedIo& operator=(const TrackedIo&) = delete;

  IoFaults& Faults();
  // Called with the path before every file the run opens or creates.
  void BeforeOpen(const std::function<void(const std::string&)>& call);
  int OpenHandles() const;
};
