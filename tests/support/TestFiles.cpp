#include "TestFiles.h"

#include <algorithm>

namespace e2e {
namespace {

// Cuts longer text and fills shorter text with zeros, so out grows by exactly width bytes; text of
// width bytes or more gets no closing zero.
void AppendField(std::string& out, const std::string& text, size_t width) {
  std::string field = text.substr(0, width);
  field.resize(width, '\0');
  out += field;
}

// Lowest byte first: 0x0102 in 2 bytes becomes 02 01. Bits above the given bytes are dropped.
void AppendLittleEndian(std::string& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

std::string IndexBytes(const std::string& dataName, const std::vector<Record>& records) {
  std::string out;
  AppendField(out, dataName, 15);
  // The closing record is not counted, so records must hold at least that one.
  AppendLittleEndian(out, static_cast<uint32_t>(records.size() - 1), 2);
  for (const Record& record : records) {
    AppendField(out, record.name, 16);
    AppendLittleEndian(out, record.offset, 4);
  }
  return out;
}

std::string Archive::Index() const {
  std::vector<Record> records;
  uint32_t offset = 0;
  // Each offset is the sum of the sizes before it: contents of 3 and 5 bytes give 0 and 3, and the
  // closing record gets 8.
  for (const auto& entry : entries) {
    records.push_back({entry.first, offset});
    offset += static_cast<uint32_t>(entry.second.size());
  }
  records.push_back({"", offset});
  return IndexBytes(dataName, records);
}

std::string Archive::Data() const {
  std::string data;
  for (const auto& entry : entries) data += entry.second;
  return data;
}

bool WriteBytes(const std::string& path, const std::string& bytes) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const BOOL ok =
      WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
  return ok && written == bytes.size();
}

std::string ReadBytes(const std::string& path) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return "<missing>";
  std::string bytes(GetFileSize(file, nullptr), '\0');
  DWORD read = 0;
  if (!bytes.empty()) ReadFile(file, &bytes[0], static_cast<DWORD>(bytes.size()), &read, nullptr);
  CloseHandle(file);
  bytes.resize(read);
  return bytes;
}

void RemoveTree(const std::string& folder) {
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((folder + "*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::string name = found.cFileName;
      if (name == "." || name == "..") continue;
      const std::string path = folder + name;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(path + "\\");
      } else {
        // DeleteFileA refuses read-only files, so the attribute is cleared first.
        SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileA(path.c_str());
      }
    } while (FindNextFileA(search, &found));
    // An open search can keep the folder in use, so it is closed before the folder is removed.
    FindClose(search);
  }
  RemoveDirectoryA(folder.c_str());
}

bool Exists(const std::string& path) {
  return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Sub-folder names are listed as well; a folder that cannot be searched gives an empty list.
std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((folder + "*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const std::string name = found.cFileName;
    if (name != "." && name != "..") names.push_back(name);
  } while (FindNextFileA(search, &found));
  FindClose(search);
  std::sort(names.begin(), names.end());
  return names;
}

TempFolder::TempFolder(const std::string& label) {
  char temp[MAX_PATH] = "";
  GetTempPathA(sizeof temp, temp);
  std::string root = std::string(temp) + "zarvetto-e2e\\";
  CreateDirectoryA(root.c_str(), nullptr);
  for (unsigned n = 0;; ++n) {
    path_ =
        root + label + "-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(n) + "\\";
    if (CreateDirectoryA(path_.c_str(), nullptr)) break;
  }
}

TempFolder::~TempFolder() { RemoveTree(path_); }

std::string TempFolder::Sub(const std::string& name) const {
  const std::string folder = path_ + name;
  CreateDirectoryA(folder.c_str(), nullptr);
  return folder + "\\";
}

std::string WindowsPath(const std::string& path) {
  // For example /tmp/a becomes Z:\tmp\a, while empty and relative paths come back as they are.
  if (path.empty() || path[0] != '/') return path;
  std::string windows = "Z:" + path;
  std::replace(windows.begin(), windows.end(), '/', '\\');
  return windows;
}

std::string Quoted(const std::string& argument) {
  // Backslashes count as escapes only before a quote: double the final ones.
  size_t trailing = 0;
  while (trailing < argument.size() && argument[argument.size() - 1 - trailing] == '\\') {
    ++trailing;
  }
  return "\"" + argument + std::string(trailing, '\\') + "\"";
}

}  // namespace e2e
