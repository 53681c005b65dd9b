#include "FindLastBackslash.h"

#include "CString.h"

// The string class's reverse search already steps over double-byte characters.
int FindLastBackslash(const char* path) { return CString(path).ReverseFind('\\'); }
