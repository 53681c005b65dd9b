#pragma once
// Many short UTF-8 names in one block, so a table of 65,535 entries costs
// little more than the names themselves.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zarv {

class NamePool {
 public:
  std::uint32_t Add(std::string_view name);
  // Inline: sorting and looking up a folder's 65,535 names calls it for every
  // comparison.
  std::string_view Get(std::uint32_t id) const {
    const std::uint32_t begin = id == 0 ? 0 : ends_[id - 1];
    return std::string_view(bytes_.data() + begin, ends_[id] - begin);
  }
  std::uint32_t Size() const { return static_cast<std::uint32_t>(ends_.size()); }

 private:
  std::string bytes_;
  std::vector<std::uint32_t> ends_;
};

}  // namespace zarv
