#include "ScratchTree.h"

#include <windows.h>

#include "TestFiles.h"

using hostile::Bytes;
using hostile::Node;
using hostile::Tree;

static const ULONGLONG READ_WHOLE_UP_TO = 1u << 20;

static void AddTree(const std::string& folder, const std::string& relative, Tree* tree) {
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((folder + relative + "*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    const std::string name = found.cFileName;
    if (name == "." || name == "..") continue;
    const std::string path = relative + name;
    Node node = {(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0,
                 (found.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0, Bytes()};
    const ULONGLONG length =
        (static_cast<ULONGLONG>(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
    if (node.folder) {
      node.readOnly = false;
      AddTree(folder, path + "\\", tree);
    } else if (length <= READ_WHOLE_UP_TO) {
      node.bytes = e2e::ReadBytes(folder + path);
    } else {
      node.bytes = "<" + std::to_string(length) + " bytes>";
    }
    (*tree)[path] = node;
  } while (FindNextFileA(search, &found));
  FindClose(search);
}

Tree TreeOf(const std::string& folder) {
  Tree tree;
  AddTree(folder, "", &tree);
  return tree;
}

Tree Below(const Tree& tree, const std::string& prefix) {
  Tree part;
  for (const auto& item : tree) {
    if (item.first.compare(0, prefix.size(), prefix) == 0)
      part[item.first.substr(prefix.size())] = item.second;
  }
  return part;
}

Tree Replaced(const Tree& tree, const std::string& prefix, const Tree& part) {
  Tree replaced;
  for (const auto& item : tree) {
    if (item.first.compare(0, prefix.size(), prefix) != 0) replaced.insert(item);
  }
  for (const auto& item : part) replaced[prefix + item.first] = item.second;
  return replaced;
}

static std::string NodeText(const Node& node) {
  if (node.folder) return "folder";
  return std::string(node.readOnly ? "read-only " : "") + std::to_string(node.bytes.size()) +
         " bytes, starting " + hostile::HexDump(node.bytes.substr(0, 8));
}

std::string Differences(const Tree& expected, const Tree& actual) {
  std::string lines;
  for (const auto& item : expected) {
    auto found = actual.find(item.first);
    if (found == actual.end()) {
      lines += "missing " + item.first + " (" + NodeText(item.second) + ")\n";
    } else if (found->second.folder != item.second.folder ||
               found->second.readOnly != item.second.readOnly ||
               found->second.bytes != item.second.bytes) {
      lines += "changed " + item.first + ": " + NodeText(found->second) + ", expected " +
               NodeText(item.second) + "\n";
    }
  }
  for (const auto& item : actual) {
    if (expected.find(item.first) == expected.end()) {
      lines += "unexpected " + item.first + " (" + NodeText(item.second) + ")\n";
    }
  }
  return lines;
}

std::string ArchiveFolderOf(const std::string& root) { return root + "arc\\"; }

std::string OutputFolderOf(const hostile::Case& c, const std::string& root) {
  return c.output == hostile::OUTPUT_IN_ARCHIVE_FOLDER ? ArchiveFolderOf(root) : root + "out\\";
}

static bool WriteData(const hostile::DataFile& data, const std::string& path) {
  HANDLE file =
      CreateFileA(path.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
  if (file == INVALID_HANDLE_VALUE) return false;
  bool written = true;
  for (const hostile::Piece& piece : data.pieces) {
    LARGE_INTEGER at;
    at.QuadPart = static_cast<LONGLONG>(piece.offset);
    DWORD done = 0;
    written =
        written && SetFilePointerEx(file, at, NULL, FILE_BEGIN) &&
        WriteFile(file, piece.bytes.data(), static_cast<DWORD>(piece.bytes.size()), &done, NULL) &&
        done == piece.bytes.size();
  }
  LARGE_INTEGER end;
  end.QuadPart = static_cast<LONGLONG>(data.length);
  written = written && SetFilePointerEx(file, end, NULL, FILE_BEGIN) && SetEndOfFile(file);
  CloseHandle(file);
  return written;
}

static bool WriteExisting(const hostile::Existing& existing, const std::string& path) {
  if (existing.kind == hostile::EXISTING_FOLDER) return CreateDirectoryA(path.c_str(), NULL) != 0;
  if (!e2e::WriteBytes(path, existing.bytes)) return false;
  return existing.kind != hostile::EXISTING_READ_ONLY ||
         SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY) != 0;
}

bool BuildCase(const hostile::Case& c, const std::string& root) {
  const std::string archive = ArchiveFolderOf(root);
  bool built = CreateDirectoryA(root.c_str(), NULL) && CreateDirectoryA(archive.c_str(), NULL) &&
               e2e::WriteBytes(archive + c.indexName, c.index);
  if (c.data.kind == hostile::DATA_FILE) {
    const std::string path = archive + c.data.path;
    const size_t folderEnd = c.data.path.find('\\');
    if (folderEnd != std::string::npos && c.data.path.compare(0, folderEnd, "..") != 0) {
      CreateDirectoryA((archive + c.data.path.substr(0, folderEnd)).c_str(), NULL);
    }
    built = built && WriteData(c.data, path);
  }
  const std::string output = OutputFolderOf(c, root);
  if (c.output == hostile::OUTPUT_SEPARATE) built = built && CreateDirectoryA(output.c_str(), NULL);
  for (const hostile::Existing& existing : c.existing) {
    built = built && WriteExisting(existing, output + existing.name);
  }
  return built;
}

bool DataFileKept(const hostile::Case& c, const std::string& root) {
  if (c.data.kind != hostile::DATA_FILE) return true;
  HANDLE file = CreateFileA((ArchiveFolderOf(root) + c.data.path).c_str(), GENERIC_READ,
                            FILE_SHARE_READ, NULL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
  if (file == INVALID_HANDLE_VALUE) return false;
  LARGE_INTEGER length;
  bool kept =
      GetFileSizeEx(file, &length) && static_cast<ULONGLONG>(length.QuadPart) == c.data.length;
  for (const hostile::Piece& piece : c.data.pieces) {
    LARGE_INTEGER at;
    at.QuadPart = static_cast<LONGLONG>(piece.offset);
    Bytes bytes(piece.bytes.size(), '\0');
    DWORD done = 0;
    kept = kept && SetFilePointerEx(file, at, NULL, FILE_BEGIN) &&
           ReadFile(file, &bytes[0], static_cast<DWORD>(bytes.size()), &done, NULL) &&
           bytes == piece.bytes;
  }
  CloseHandle(file);
  return kept;
}

void RemoveCase(const std::string& root) { e2e::RemoveTree(root); }
