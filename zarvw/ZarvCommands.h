#pragma once
// zarv's extract and pack, as the window starts them: the same checks, the
// same names, the same manifest and the same atomic writing. Paths are UTF-8.
#include <cstdint>
#include <string>
#include <vector>

namespace zarv {
struct Archive;
}

enum class ExistingChoice { Replace, Skip, Stop };

struct ExtractCounts {
  std::uint32_t written = 0, skipped = 0, renamed = 0;
};

// entries empty: all of them.
bool AnyTargetExists(const zarv::Archive& archive, const std::vector<std::uint32_t>& entries,
                     const std::string& folder);
// zarv's exit status.
int ExtractInto(const std::string& index, const std::vector<std::uint32_t>& entries,
                const std::string& folder, ExistingChoice existing, ExtractCounts* counts);
int PackFolder(const std::string& folder, const std::string& index);
