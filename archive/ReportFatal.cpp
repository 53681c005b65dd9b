// Alone in its object file, so a test program can link its own reporter instead.
#include "ReportFatal.h"

#include "CString.h"
#include "FatalMessages.h"

void ReportFatal(FatalKind kind, const char* path) {
  if (fatalEnding.beforeBox != NULL) fatalEnding.beforeBox();
  const CString message = FatalText(kind, path);
  MessageBoxA(OwnerWindow, message, FATAL_CAPTION, FATAL_BOX_STYLE);
  if (fatalEnding.beforeExit != NULL) fatalEnding.beforeExit();
  ExitProcess(FATAL_EXIT_CODE);
}
