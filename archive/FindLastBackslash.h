#pragma once

// Byte position of the last backslash in an ANSI path, or -1. A lead byte of
// the system's ANSI code page takes the next byte with it, so the trail byte
// 0x5C of a double-byte character is never taken for a backslash.
int FindLastBackslash(const char* path);
