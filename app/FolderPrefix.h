#pragma once
#include "CString.h"

// The folder prefix of a path the user chose: the text up to and including
// its last separator, empty without one. The Open dialogs return a typed path
// as typed and the search takes a slash as a separator, so a slash counts as a
// backslash here, and the prefix holds backslashes only.
CString FolderPrefix(const char* choice);
