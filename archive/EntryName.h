#pragma once
// Which entry names are refused, so every entry lands in the output folder
// under its own name and the outcome is the same on every Windows.

// name: NUL-terminated ANSI text, scanned by characters of the ANSI code
// page. Refuses path separators and colons, "..", device names (CON, NUL,
// COM1, ... alone or before a dot), a final dot or space, and the characters
// Windows never allows in a file name, bytes that are no text of the code
// page, and the empty name.
bool IsRefusedEntryName(const char* name);
