#pragma once

// The least the platform lets an extraction do: the same files with the same
// bytes, through CreateFileA, ReadFile, WriteFile and CloseHandle only (and
// SetFilePointer where an entry does not follow the bytes read before it).
// One fixed buffer of 1 MiB, taken once, is filled by reads that cover as many
// following entries as fit; each entry is one WriteFile from it, a larger one
// several. With keep, a file there already is written over instead of emptied
// first and cut where its writing ended (SetEndOfFile), so that a file of that
// length keeps its clusters: the least for a folder that holds the files.
// Returns 0, or the number of the step that failed.
int ExtractFloor(const char* indexPath, const char* outputFolder, bool keep = false);
