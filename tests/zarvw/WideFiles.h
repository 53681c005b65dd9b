#pragma once
// Files under names that code page 1252 cannot hold, through the wide API.
#include <cstdint>
#include <string>
#include <vector>

namespace zarvw_e2e {

std::wstring WideOf(const std::string& ascii);
std::string Narrow(const std::wstring& text);  // UTF-8, for failure messages
bool WriteWide(const std::wstring& path, const std::string& bytes);
// The file's bytes, or "<missing>".
std::string ReadWide(const std::wstring& path);
// The files (not folders) in folder, sorted.
std::vector<std::wstring> FilesInWide(const std::wstring& folder);
// head, then nothing up to length bytes, without writing them.
bool SparseFile(const std::wstring& path, const std::string& head, std::uint64_t length);

}  // namespace zarvw_e2e
