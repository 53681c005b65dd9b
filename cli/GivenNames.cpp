/*
 * Keeps name ids in an open-addressed hash table, matched by case-folded text. Find and Give both
 * go through SlotOf, which folds the pooled name again at each probe, since slots hold ids alone.
 * Give grows the table before it is more than half full, so a probe always meets an empty slot and
 * ends.
 */
#include "GivenNames.h"

#include "CaseFold.h"
#include "Utf8.h"

static std::size_t HashOf(const std::u32string& folded) {
  std::uint64_t hash = 1469598103934665603ull;  // FNV-1a
  for (char32_t character : folded) {
    hash = (hash ^ character) * 1099511628211ull;
  }
  return static_cast<std::size_t>(hash);
}

GivenNames::GivenNames(const NamePool& pool, std::uint32_t expected) : pool_(pool) {
  // A power of two, as SlotOf's mask needs: 100 expected names give 256 slots.
  std::size_t capacity = 16;
  while (capacity < expected * 2u) capacity *= 2;
  slots_.assign(capacity, NONE);
}

// The slot that holds folded, or the empty slot where it would go.
std::size_t GivenNames::SlotOf(const std::u32string& folded) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t slot = HashOf(folded) & mask;; slot = (slot + 1) & mask) {
    const std::uint32_t id = slots_[slot];
    if (id == NONE || FoldCase(DecodeUtf8(pool_.Get(id))) == folded) return slot;
  }
}

// Gives NONE when no name matches; folded must already be case-folded.
std::uint32_t GivenNames::Find(const std::u32string& folded) const {
  return slots_[SlotOf(folded)];
}

void GivenNames::Give(std::uint32_t id) {
  if ((used_ + 1) * 2 > slots_.size()) Grow();
  slots_[SlotOf(FoldCase(DecodeUtf8(pool_.Get(id))))] = id;
  ++used_;
}

void GivenNames::Grow() {
  std::vector<std::uint32_t> old;
  old.swap(slots_);
  slots_.assign(old.size() * 2, NONE);
  // Each id is placed anew, because the wider mask changes its slot.
  for (std::uint32_t id : old) {
    if (id != NONE) slots_[SlotOf(FoldCase(DecodeUtf8(pool_.Get(id))))] = id;
  }
}
