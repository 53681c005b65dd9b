#pragma once
// Which names of an index are refused, so every entry lands in the output
// folder under its own name, the data file read is the one the index names,
// and the outcome is the same on every Windows.

// name: NUL-terminated ANSI text, scanned by characters of the ANSI code
// page. Refuses path separators and colons, "..", device names (CON, NUL,
// COM1, ... alone or before a dot), a final dot or space, and the characters
// Windows never allows in a file name, bytes that are no text of the code
// page, the empty name, and one longer than a path (MAX_PATH characters).
bool IsRefusedEntryName(const char* name);

// The data-file name is only read, so it may lead into another folder; it is
// refused when it is no text of the code page or its last part is a device
// name, as for entry names.
bool IsRefusedDataName(const char* name);
