#pragma once
// Windows only: the form every path takes on its way to the wide API.
#include <string>

namespace zarv {

namespace platform {

// The full path with the extended-length prefix (\\?\, or \\?\UNC\ for a
// share); a device path (\\.\) stays as it is.
std::wstring ExtendedPath(const std::string& path);

}  // namespace platform

}  // namespace zarv
