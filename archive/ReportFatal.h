#pragma once
#include <windows.h>

enum FatalKind {
  FATAL_OPEN = 1,
  FATAL_READ = 2,
  FATAL_OPEN_READ = 3,
  FATAL_WRITE = 4,
  FATAL_OPEN_WRITE = 5,
};

// Owner of every box and file dialog; null until the main dialog initialises.
extern HWND OwnerWindow;

// What the front end does, if anything, before the box shows and before the
// process ends; the failing run's thread calls both.
struct FatalEnding {
  void (*beforeBox)();
  void (*beforeExit)();
};
extern FatalEnding fatalEnding;

// Tells the user which file failed and how, then ends the process with code 3.
[[noreturn]] void ReportFatal(FatalKind kind, const char* path);

// How ReportFatal tells the user, through a table as archiveIo is: the fatal
// error box, unless a test takes the report in its place.
struct FatalIo {
  void (*tell)(FatalKind kind, const char* path);
};
extern FatalIo fatalIo;
