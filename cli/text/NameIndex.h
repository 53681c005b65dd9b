#pragma once
// Exact lookups of the names in a NamePool, by open addressing over their
// ids: half as many slots again as names, so one probe or two find most, in
// little more room than the ids themselves.
#include <cstdint>
#include <string_view>
#include <vector>

#include "NamePool.h"

namespace zarv {

class NameIndex {
 public:
  static constexpr std::uint32_t NONE = 0xFFFFFFFFu;

  // Finds nothing until Build.
  explicit NameIndex(const NamePool& pool);
  // Indexes every name the pool holds now.
  void Build();
  // The id of a name equal to name, or NONE.
  std::uint32_t Find(std::string_view name) const;

 private:
  const NamePool& pool_;
  std::vector<std::uint32_t> slots_;
};

}  // namespace zarv
