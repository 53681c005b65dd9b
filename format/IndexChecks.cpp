/*
 * Scans neighbouring offsets for the first decrease; equal offsets pass, and fewer than two
 * records give NO_RECORD.
 */
#include "IndexChecks.h"

namespace hed {

std::uint32_t FirstDecreasingRecord(const std::uint8_t* records, std::uint32_t recordCount) {
  for (std::uint32_t k = 1; k < recordCount; ++k) {
    if (DecodeOffset(records + RECORD_SIZE * k) < DecodeOffset(records + RECORD_SIZE * (k - 1))) {
      return k;
    }
  }
  return NO_RECORD;
}

}  // namespace hed
