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

// Entries at one position, by name field and bytes.
bool SameEntry(const ComparedArchive& a, const ComparedArchive& b, const SameBytes& same,
               std::uint32_t k) {
  return SameName(a, k, b, k) && same.entries[k];
}

std::string NameAndSize(const ComparedArchive& side, std::uint32_t k) {
  std::string key(reinterpret_cast<const char*>(RecordBytes(side.archive, k)),
                  hed::ENTRY_NAME_FIELD);
  const std::uint32_t size = side.archive.entries[k].size;
  key.append(reinterpret_cast<const char*>(&size), sizeof size);
  return key;
}

std::string DigestKey(const platform::Digest& digest) {
  return std::string(reinterpret_cast<const char*>(digest.data()), digest.size());
}

// Where each of B's entries is, by name field and bytes; made only once an
// entry differs. B's entries are grouped by name field and size, which needs
// no read; only a group that holds a candidate is hashed, each entry once.
class Positions {
 public:
  Positions(const ComparedArchive& a, const ComparedArchive& b, const SameBytes& same)
      : a_(a), b_(b), same_(same) {}

  // A position of B, other than k, holding A's entry k; one whose own place
  // in A holds something else comes first. NO_ENTRY when there is none.
  std::uint32_t Elsewhere(std::uint32_t k) {
    if (!made_) Make();
    const auto group = groups_.find(NameAndSize(a_, k));
    if (group == groups_.end()) return NO_ENTRY;
    const auto& byBytes = Hashed(&group->second);
    const auto found = byBytes.find(DigestKey(a_.digests.Entry(k)));
    if (found == byBytes.end()) return NO_ENTRY;
    std::uint32_t fallback = NO_ENTRY;
    for (std::uint32_t j : found->second) {
      if (j == k) continue;
      if (j >= a_.archive.entries.size() || !SameEntry(a_, b_, same_, j)) return j;
      if (fallback == NO_ENTRY) fallback = j;
    }
    return fallback;
  }

 private:
  using ByBytes = std::unordered_map<std::string, std::vector<std::uint32_t>>;
  struct Group {
    std::vector<std::uint32_t> positions;
    bool hashed = false;
    ByBytes byBytes;
  };

  void Make() {
    for (std::uint32_t j = 0; j < b_.archive.entries.size(); ++j)
      groups_[NameAndSize(b_, j)].positions.push_back(j);
    made_ = true;
  }

  const ByBytes& Hashed(Group* group) {
    if (!group->hashed) {
      for (std::uint32_t j : group->positions)
        group->byBytes[DigestKey(b_.digests.Entry(j))].push_back(j);
      group->hashed = true;
    }
    return group->byBytes;
  }

  const ComparedArchive& a_;
  const ComparedArchive& b_;
  const SameBytes& same_;
  bool made_ = false;
  std::unordered_map<std::string, Group> groups_;
};

void CompareEntries(const ComparedArchive& a, const ComparedArchive& b, const SameBytes& same,
                    std::vector<Difference>* out) {
  const std::uint32_t countA = static_cast<std::uint32_t>(a.archive.entries.size());
  const std::uint32_t countB = static_cast<std::uint32_t>(b.archive.entries.size());
  const std::uint32_t common = std::min(countA, countB);
  Positions positions(a, b, same);
  // Offsets follow from the first one and the sizes, so only the first can
  // differ by more than the sizes changed before it.
  const std::uint32_t firstA = hed::DecodeOffset(RecordBytes(a.archive, 0));
  const std::uint32_t firstB = hed::DecodeOffset(RecordBytes(b.archive, 0));
  if (firstA != firstB) out->push_back({"offset", common > 0 ? 0 : NO_ENTRY, firstA, firstB});
  for (std::uint32_t k = 0; k < common; ++k) {
    if (SameEntry(a, b, same, k)) continue;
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
    if (!same.entries[k]) {
      out->push_back({"bytes", k, DigestHex(a.digests.Entry(k)), DigestHex(b.digests.Entry(k))});
    }
  }
  for (std::uint32_t k = common; k < countA; ++k)
    out->push_back({"removed", k, NameHex(a.archive, k), nullptr});
  for (std::uint32_t k = common; k < countB; ++k)
    out->push_back({"added", k, nullptr, NameHex(b.archive, k)});
}

// A range of the archive as a whole, named by its digests where it differs.
void CompareRange(const char* field, bool same, const platform::Digest& (ArchiveDigests::*range)(),
                  const ComparedArchive& a, const ComparedArchive& b,
                  std::vector<Difference>* out) {
  if (!same)
    out->push_back(
        {field, NO_ENTRY, DigestHex((a.digests.*range)()), DigestHex((b.digests.*range)())});
}

}  // namespace

std::vector<Difference> Compare(const ComparedArchive& a, const ComparedArchive& b,
                                const SameBytes& same) {
  std::vector<Difference> out;
  const std::string dataA = HexOf(a.archive.header.dataName, hed::DATA_NAME_FIELD);
  const std::string dataB = HexOf(b.archive.header.dataName, hed::DATA_NAME_FIELD);
  if (dataA != dataB) out.push_back({"data_file_field", NO_ENTRY, dataA, dataB});
  const std::uint16_t countA = a.archive.header.count;
  const std::uint16_t countB = b.archive.header.count;
  if (countA != countB) out.push_back({"count", NO_ENTRY, countA, countB});
  CompareEntries(a, b, same, &out);
  const std::string closingA = NameHex(a.archive, countA);
  const std::string closingB = NameHex(b.archive, countB);
  if (closingA != closingB) out.push_back({"closing_name_field", NO_ENTRY, closingA, closingB});
  CompareRange("bytes_before_first", same.beforeFirst, &ArchiveDigests::BeforeFirst, a, b, &out);
  CompareRange("bytes_after_closing", same.afterClosing, &ArchiveDigests::AfterClosing, a, b, &out);
  CompareRange("index_trailer", same.indexTrailer, &ArchiveDigests::IndexTrailer, a, b, &out);
  return out;
}

}  // namespace zarv
