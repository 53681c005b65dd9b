/*
 * Sizes byte buffers, with an optional limit from the environment that makes large requests fail.
 */
#include <cstdlib>
#include <new>

#include "Platform.h"

namespace zarv {
namespace platform {

namespace {

std::size_t Limit() {
  // Unset, or without a leading number, gives 0: no limit.
  const char* given = std::getenv("ZARV_ALLOC_LIMIT");
  return given != nullptr ? static_cast<std::size_t>(std::strtoull(given, nullptr, 10)) : 0;
}

}  // namespace

void SizeBuffer(std::vector<std::uint8_t>* bytes, std::size_t count) {
  // Read once, on the first call; later changes to the environment have no effect.
  static const std::size_t limit = Limit();
  if (limit != 0 && count >= limit) throw std::bad_alloc();
  bytes->resize(count);
}

}  // namespace platform
}  // namespace zarv
