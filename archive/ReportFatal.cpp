#include "ReportFatal.h"

#include "CString.h"
#include "FatalMessages.h"

static void ShowFatalBox(FatalKind kind, const char* path) {
  const CString message = FatalText(kind, path);
  MessageBoxA(OwnerWindow, message, FATAL_CAPTION, FATAL_BOX_STYLE);
}

FatalIo fatalIo = {ShowFatalBox};
FatalEnding fatalEnding = {NULL, NULL};

void ReportFatal(FatalKind kind, const char* path) {
  if (fatalEnding.beforeBox != NULL) fatalEnding.beforeBox();
  fatalIo.tell(kind, path);
  if (fatalEnding.beforeExit != NULL) fatalEnding.beforeExit();
  ExitProcess(FATAL_EXIT_CODE);
}
