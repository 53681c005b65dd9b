#pragma once

// The least the platform lets an extraction do: the same files with the same
// bytes, through CreateFileA, SetFilePointer, ReadFile, WriteFile and
// CloseHandle only, and one buffer of the largest entry's size taken once.
// Returns 0, or the number of the step that failed.
int ExtractFloor(const char* indexPath, const char* outputFolder);
