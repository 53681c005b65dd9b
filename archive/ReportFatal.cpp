#include "ReportFatal.h"

#include "CString.h"
#include "FatalMessages.h"

static void ShowFatalBox(FatalKind kind, const char* path) {
  CString message;
  const char* format = FatalFormat(kind);
  // The path is the argument, never the format: a "%" in it stays as it is.
  if (format != NULL) message.Format(format, path);
  message += FATAL_SUFFIX;
  MessageBoxA(OwnerWindow, message, FATAL_CAPTION, FATAL_BOX_STYLE);
}

FatalIo fatalIo = {ShowFatalBox};

void ReportFatal(FatalKind kind, const char* path) {
  fatalIo.tell(kind, path);
  ExitProcess(FATAL_EXIT_CODE);
}
