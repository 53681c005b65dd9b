/*
 * Appends names back to back, recording only where each ends; ids count from 0.
 */
#include "NamePool.h"

namespace zarv {

std::uint32_t NamePool::Add(std::string_view name) {
  bytes_.append(name);
  ends_.push_back(static_cast<std::uint32_t>(bytes_.size()));
  return static_cast<std::uint32_t>(ends_.size() - 1);
}

}  // namespace zarv
