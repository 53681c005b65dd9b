#pragma once
// The file names given so far, looked up ignoring case. It keeps only ids of
// names in a NamePool, and each one's hash, so it adds little to the pool.
#include <cstdint>
#include <string>
#include <vector>

#include "NamePool.h"

namespace zarv {

class GivenNames {
 public:
  static constexpr std::uint32_t NONE = 0xFFFFFFFFu;

  GivenNames(const NamePool& pool, std::uint32_t expected);
  // The id of a given name whose case-folded form is folded, or NONE.
  std::uint32_t Find(const std::u32string& folded) const;
  // Gives the pool's name id, whose case-folded form is folded; it must not
  // be given already.
  void Give(std::uint32_t id, const std::u32string& folded);

 private:
  struct Slot {
    std::uint32_t hash;
    std::uint32_t id;
  };
  std::size_t SlotOf(const std::u32string& folded, std::uint32_t hash) const;
  void Grow();

  const NamePool& pool_;
  std::vector<Slot> slots_;
  std::size_t used_ = 0;
};

}  // namespace zarv
