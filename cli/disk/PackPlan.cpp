/*
 * Derives lengths and index bytes from a plan's sizes alone, opening no file. The plan stores no
 * offsets: each one is firstOffset plus the sizes of the entries before it, so the index holds
 * only for data laid out in the order of plan.entries.
 */
#include "PackPlan.h"

#include <algorithm>

namespace zarv {

std::uint64_t DataLength(const PackPlan& plan) {
  std::uint64_t length = plan.firstOffset;
  for (const PackedEntry& entry : plan.entries) length += entry.size;
  if (plan.dataAfter) length += plan.dataAfter->size;
  return length;
}

std::uint64_t BytesToCopy(const PackPlan& plan) {
  // firstOffset is taken off because leading bytes are copied only where dataBefore exists. With
  // firstOffset 100, entries of 10 and 20 and no side files, DataLength is 130 and 30 bytes are
  // copied.
  std::uint64_t bytes = DataLength(plan) - plan.firstOffset;
  if (plan.dataBefore) bytes += plan.dataBefore->size;
  if (plan.indexTrailer) bytes += plan.indexTrailer->size;
  return bytes;
}

static void PutLe(std::vector<std::uint8_t>* bytes, std::uint64_t value, int width) {
  // Low byte first: 0x1234 at width 2 gives 34 12. Bits beyond width are dropped.
  for (int i = 0; i < width; ++i) bytes->push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

std::vector<std::uint8_t> IndexOf(const PackPlan& plan, const DataNameField& dataNameField) {
  std::vector<std::uint8_t> index(dataNameField.begin(), dataNameField.end());
  index.reserve(hed::IndexLength(static_cast<std::uint16_t>(plan.entries.size())));
  PutLe(&index, plan.entries.size(), 2);
  std::uint64_t offset = plan.firstOffset;
  for (const PackedEntry& entry : plan.entries) {
    index.insert(index.end(), entry.nameField.begin(), entry.nameField.end());
    PutLe(&index, offset, 4);
    // Entries of 10 and 20 from firstOffset 100 get offsets 100 and 110, and the closing record
    // 130.
    offset += entry.size;
  }
  index.insert(index.end(), plan.closingNameField.begin(), plan.closingNameField.end());
  PutLe(&index, offset, 4);
  return index;
}

std::uint64_t IndexLengthOf(const PackPlan& plan) {
  return hed::HEADER_SIZE + hed::RECORD_SIZE * (plan.entries.size() + 1) +
         (plan.indexTrailer ? plan.indexTrailer->size : 0);
}

}  // namespace zarv
