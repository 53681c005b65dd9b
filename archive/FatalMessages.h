#pragma once
#include "ReportFatal.h"

// The fatal error box's texts, in code page 932. Each format holds one "%s"
// that the path replaces.
extern const char* const FATAL_OPEN_FORMAT;
extern const char* const FATAL_READ_FORMAT;
extern const char* const FATAL_OPEN_READ_FORMAT;
extern const char* const FATAL_WRITE_FORMAT;
extern const char* const FATAL_OPEN_WRITE_FORMAT;
extern const char* const FATAL_SUFFIX;
extern const char* const FATAL_CAPTION;
const UINT FATAL_BOX_STYLE = MB_OK | MB_ICONEXCLAMATION | MB_SETFOREGROUND;
const UINT FATAL_EXIT_CODE = 3;

// The format of kind, or NULL for a value that is no FatalKind.
const char* FatalFormat(int kind);
