#pragma once
// The file names given so far, looked up ignoring case. It keeps only ids of
// names in a NamePool, so it adds little to the pool's memory.
#include <cstdint>
#include <string>
#include <vector>

#include "NamePool.h"

class GivenNames {
 public:
  static constexpr std::uint32_t NONE = 0xFFFFFFFFu;

  GivenNames(const NamePool& pool, std::uint32_t expected);
  // The id of a given name equal to name ignoring case, or NONE.
  std::uint32_t Find(const std::u32string& folded) const;
  // Gives the pool's name id; it must not be equal to one given already.
  void Give(std::uint32_t id);

 private:
  std::size_t SlotOf(const std::u32string& folded) const;
  void Grow();

  const NamePool& pool_;
  std::vector<std::uint32_t> slots_;
  std::size_t used_ = 0;
};
