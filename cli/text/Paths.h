#pragma once
// Path pieces in UTF-8, by the rules of the build's own system.
#include <string>

namespace zarv {

// The folder part; "" for a bare name.
std::string FolderOf(const std::string& path);
std::string FileNameOf(const std::string& path);
// Whether a backslash separates folders, so no file name holds one.
bool BackslashSeparates();
// name in folder; name alone when folder is "".
std::string JoinPath(const std::string& folder, const std::string& name);

}  // namespace zarv
