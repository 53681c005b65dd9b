/*
 * Keeps a hash table with linear probing whose slots hold a name's id and the hash of its folded
 * form. Find and Give share one probe, which relies on a power-of-two slot count for its mask and
 * on a free slot to stop at.
 */
#include "GivenNames.h"

#include "CaseFold.h"
#include "Utf8.h"

namespace zarv {

static std::uint32_t HashOf(const std::u32string& folded) {
  std::uint32_t hash = 2166136261u;  // FNV-1a
  for (char32_t character : folded) hash = (hash ^ character) * 16777619u;
  return hash;
}

GivenNames::GivenNames(const NamePool& pool, std::uint32_t expected) : pool_(pool) {
  // Expecting 100 names gives 256 slots, the first doubling of 16 that reaches 200.
  std::size_t capacity = 16;
  while (capacity < expected * 2u) capacity *= 2;
  slots_.assign(capacity, Slot{0, NONE});
}

// The slot that holds folded, or the empty slot where it would go. Names are
// decoded again only when their hashes agree.
std::size_t GivenNames::SlotOf(const std::u32string& folded, std::uint32_t hash) const {
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
    const Slot& slot = slots_[at];
    if (slot.id == NONE) return at;
    if (slot.hash == hash && FoldCase(DecodeUtf8(pool_.Get(slot.id))) == folded) return at;
  }
}

std::uint32_t GivenNames::Find(const std::u32string& folded) const {
  return slots_[SlotOf(folded, HashOf(folded))].id;
}

void GivenNames::Give(std::uint32_t id, const std::u32string& folded) {
  // At most half the slots fill up, so every probe ends: with 16 slots, the ninth name doubles
  // them first.
  if ((used_ + 1) * 2 > slots_.size()) Grow();
  const std::uint32_t hash = HashOf(folded);
  slots_[SlotOf(folded, hash)] = Slot{hash, id};
  ++used_;
}

void GivenNames::Grow() {
  std::vector<Slot> old(slots_.size() * 2, Slot{0, NONE});
  old.swap(slots_);
  const std::size_t mask = slots_.size() - 1;
  // The kept hashes place each id anew without decoding a name; the names already differ, so
  // nothing is compared.
  for (const Slot& slot : old) {
    if (slot.id == NONE) continue;
    std::size_t at = slot.hash & mask;
    while (slots_[at].id != NONE) at = (at + 1) & mask;
    slots_[at] = slot;
  }
}

}  // namespace zarv
