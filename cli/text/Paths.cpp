#include "Paths.h"

#include <filesystem>

namespace zarv {

// u8path keeps UTF-8 on Windows too, where a narrow path would be ANSI.
static std::string Utf8Of(const std::filesystem::path& path) { return path.u8string(); }

bool BackslashSeparates() { return std::filesystem::path::preferred_separator == '\\'; }

std::string FolderOf(const std::string& path) {
  return Utf8Of(std::filesystem::u8path(path).parent_path());
}

std::string FileNameOf(const std::string& path) {
  return Utf8Of(std::filesystem::u8path(path).filename());
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return Utf8Of(std::filesystem::u8path(folder) / std::filesystem::u8path(name));
}

}  // namespace zarv
