#pragma once
// The progress of a run that lasts longer than a second: entries and bytes
// done, a bar, and Stop. Shown only once the run has taken a second.
#include <windows.h>

#include "BackgroundRun.h"

class ProgressWindow {
 public:
  // Watches run from now on; the window appears a second later if the run
  // still goes.
  void Watch(HWND owner, BackgroundRun* run, unsigned title);
  // The run has ended: the window goes.
  void End();

 private:
  static INT_PTR CALLBACK Procedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
  void Update();

  HWND owner_ = nullptr;
  HWND dialog_ = nullptr;
  BackgroundRun* run_ = nullptr;
  unsigned title_ = 0;
  DWORD start_ = 0;
};
