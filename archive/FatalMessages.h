#pragma once
#include "CString.h"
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

// The box's text for kind and path, the suffix included; the path is the
// argument, never the format, so a "%" in it stays as it is. A path ending in
// a lone lead byte shows "?" in its place: the byte would take the text's
// next byte as its trail byte.
CString FatalText(int kind, const char* path);
