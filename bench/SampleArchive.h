#pragma once
#include <windows.h>

#include <vector>

// Writes folder\A.DAT with count entries of minSize to maxSize bytes, their
// index folder\A.HED, one more index folder\A<n>.HED of the first n entries for
// each n in prefixes, and folder\names.txt with every entry name, one a line.
// The data file is the entries one after another, so it equals their files
// joined in index order. Prints for each index: its name, entry count, data
// bytes, largest entry and the bytes of the run's entry table.
bool WriteSampleArchive(const char* folder, unsigned count, DWORD minSize, DWORD maxSize,
                        const std::vector<unsigned>& prefixes);
