/*
 * Build puts each id in the first free slot from its name's hash onward, and Find walks the same
 * way until the name or a free slot turns up.
 */
#include "NameIndex.h"

namespace zarv {

static std::size_t HashOf(std::string_view name) {
  std::uint64_t hash = 14695981039346656037u;  // FNV-1a
  for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211u;
  return static_cast<std::size_t>(hash ^ hash >> 32);
}

NameIndex::NameIndex(const NamePool& pool) : pool_(pool) {}

void NameIndex::Build() {
  // Ten names get 16 slots; the extra one leaves a slot free even for an empty pool, so probing
  // ends.
  slots_.assign(pool_.Size() + pool_.Size() / 2 + 1, NONE);
  for (std::uint32_t id = 0; id < pool_.Size(); ++id) {
    std::size_t at = HashOf(pool_.Get(id)) % slots_.size();
    while (slots_[at] != NONE) at = at + 1 == slots_.size() ? 0 : at + 1;
    slots_[at] = id;
  }
}

std::uint32_t NameIndex::Find(std::string_view name) const {
  // Before Build there are no slots, and the remainder below would divide by zero.
  if (slots_.empty()) return NONE;
  std::size_t at = HashOf(name) % slots_.size();
  for (; slots_[at] != NONE; at = at + 1 == slots_.size() ? 0 : at + 1) {
    if (pool_.Get(slots_[at]) == name) return slots_[at];
  }
  return NONE;
}

}  // namespace zarv
