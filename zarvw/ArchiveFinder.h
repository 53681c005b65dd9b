#pragma once
// Which index file a path stands for: an index itself, or the one beside a
// data file that names it.
#include <string>

// The index's path, or "" when a data file has no index beside it.
std::wstring IndexFor(const std::wstring& path);
