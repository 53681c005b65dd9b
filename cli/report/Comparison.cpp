#include "Comparison.h"

#include <cstring>
#include <unordered_map>

#include "Hex.h"

namespace zarv {

using Json = nlohmann::ordered_json;

namespace {

std::string DigestHex(const platform::Digest& digest) {
  return HexOf(digest.data(), digest.size());
}

std::string NameHex(const Archive& archive, std::uint32_t record) {
  return HexOf(RecordBytes(archive, record), hed::ENTRY_NAME_FIELD);
}

bool SameName(const ComparedArchive& a, std::uint32_t ka, const ComparedArchive& b,
              std::uint32_t kb) {
  return std::memcmp(RecordBytes(a.archive, ka), RecordBytes(b.archive, kb),
                     hed::ENTRY_NAME_FIELD) == 0;
}

bool SameEntry(const ComparedArchive& a, std::uint32_t ka, const ComparedArchive& b,
               std::uint32_t kb) {
  return SameName(a, ka, b, kb) && a.digests.entries[ka] == b.digests.entries[kb];
}

std::string EntryKey(const ComparedArchive& side, std::uint32_t k) {
  const std::uint8_t* name = RecordBytes(side.archive, k);
  std::string key(reinterpret_cast<const char*>(name), hed::ENTRY_NAME_FIELD);
  key.append(reinterpret_cast<const char*>(side.digests.entries[k].data()),
             side.digests.entries[k].size());
  return key;
}

// Where each of B's entries is, by name field and bytes; made only once an
// entry differs.
class Positions {
 public:
  Positions(const ComparedArchive& a, const ComparedArchive& b) : a_(a), b_(b) {}

  // A position of B, other than k, holding A's entry k; one whose own place
  // in A holds something else comes first. NO_ENTRY when there is none.
  std::uint32_t Elsewhere(std::uint32_t k) {
    if (!made_) Make();
    const auto found = positions_.find(EntryKey(a_, k));
    if (found == positions_.end()) return NO_ENTRY;
    std::uint32_t fallback = NO_ENTRY;
    for (std::uint32_t j : found->second) {
      if (j == k) continue;
      if (j >= a_.archive.entries.size() || !SameEntry(a_, j, b_, j)) return j;
      if (fallback == NO_ENTRY) fallback = j;
    }
    return fallback;
  }

 private:
  void Make() {
    for (std::uint32_t j = 0; j < b_.archive.entries.size(); ++j)
      positions_[EntryKey(b_, j)].push_back(j);
    made_ = true;
  }

  const ComparedArchive& a_;
  const ComparedArchive& b_;
  bool made_ = false;
  std::unordered_map<std::string, std::vector<std::uint32_t>> positions_;
};

void CompareEntries(const ComparedArchive& a, const ComparedArchive& b,
                    std::vector<Difference>* out) {
  const std::uint32_t countA = static_cast<std::uint32_t>(a.archive.entries.size());
  const std::uint32_t countB = static_cast<std::uint32_t>(b.archive.entries.size());
  const std::uint32_t common = std::min(countA, countB);
  Positions positions(a, b);
  // Offsets follow from the first one and the sizes, so only the first can
  // differ by more than the sizes changed before it.
  const std::uint32_t firstA = hed::DecodeOffset(RecordBytes(a.archive, 0));
  const std::uint32_t firstB = hed::DecodeOffset(RecordBytes(b.archive, 0));
  if (firstA != firstB) out->push_back({"offset", common > 0 ? 0 : NO_ENTRY, firstA, firstB});
  for (std::uint32_t k = 0; k < common; ++k) {
    if (SameEntry(a, k, b, k)) continue;
    const std::uint32_t moved = positions.Elsewhere(k);
    if (moved != NO_ENTRY) {
      out->push_back({"moved", k, k, moved});
      continue;
    }
    if (!SameName(a, k, b, k))
      out->push_back({"name_field", k, NameHex(a.archive, k), NameHex(b.archive, k)});
    const Entry& entryA = a.archive.entries[k];
    const Entry& entryB = b.archive.entries[k];
    if (entryA.size != entryB.size) out->push_back({"size", k, entryA.size, entryB.size});
    if (a.digests.entries[k] != b.digests.entries[k]) {
      out->push_back(
          {"bytes", k, DigestHex(a.digests.entries[k]), DigestHex(b.digests.entries[k])});
    }
  }
  for (std::uint32_t k = common; k < countA; ++k)
    out->push_back({"removed", k, NameHex(a.archive, k), nullptr});
  for (std::uint32_t k = common; k < countB; ++k)
    out->push_back({"added", k, nullptr, NameHex(b.archive, k)});
}

void CompareDigest(const char* field, const platform::Digest& a, const platform::Digest& b,
                   std::vector<Difference>* out) {
  if (a != b) out->push_back({field, NO_ENTRY, DigestHex(a), DigestHex(b)});
}

}  // namespace

std::vector<Difference> Compare(const ComparedArchive& a, const ComparedArchive& b) {
  std::vector<Difference> out;
  const std::string dataA = HexOf(a.archive.header.dataName, hed::DATA_NAME_FIELD);
  const std::string dataB = HexOf(b.archive.header.dataName, hed::DATA_NAME_FIELD);
  if (dataA != dataB) out.push_back({"data_file_field", NO_ENTRY, dataA, dataB});
  const std::uint16_t countA = a.archive.header.count;
  const std::uint16_t countB = b.archive.header.count;
  if (countA != countB) out.push_back({"count", NO_ENTRY, countA, countB});
  CompareEntries(a, b, &out);
  const std::string closingA = NameHex(a.archive, countA);
  const std::string closingB = NameHex(b.archive, countB);
  if (closingA != closingB) out.push_back({"closing_name_field", NO_ENTRY, closingA, closingB});
  CompareDigest("bytes_before_first", a.digests.before, b.digests.before, &out);
  CompareDigest("bytes_after_closing", a.digests.after, b.digests.after, &out);
  CompareDigest("index_trailer", a.digests.trailer, b.digests.trailer, &out);
  return out;
}

}  // namespace zarv
