#include "Comparison.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <utility>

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

// Entries of the same name field and bytes have the same size: grouping by
// name field and size needs no read.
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

// B's entries left, by name field and size; a group is split by bytes (each
// entry hashed once) only when an entry of A looks for a match in it. Each
// list is in index order and used from its front.
class LeftInB {
 public:
  explicit LeftInB(const ComparedArchive& b) : b_(b) {}

  void Add(std::uint32_t j) { groups_[NameAndSize(b_, j)].positions.push_back(j); }

  // The first entry left with the name field and bytes of A's entry k, taken;
  // NO_ENTRY when there is none.
  std::uint32_t Take(const ComparedArchive& a, std::uint32_t k) {
    const auto group = groups_.find(NameAndSize(a, k));
    if (group == groups_.end()) return NO_ENTRY;
    Group& g = group->second;
    if (!g.split) {
      for (std::uint32_t j : g.positions)
        g.byBytes[DigestKey(b_.digests.Entry(j))].first.push_back(j);
      g.split = true;
    }
    const auto found = g.byBytes.find(DigestKey(a.digests.Entry(k)));
    if (found == g.byBytes.end() || found->second.second == found->second.first.size())
      return NO_ENTRY;
    return found->second.first[found->second.second++];
  }

 private:
  struct Group {
    std::vector<std::uint32_t> positions;
    bool split = false;
    std::unordered_map<std::string, std::pair<std::vector<std::uint32_t>, std::size_t>> byBytes;
  };

  const ComparedArchive& b_;
  std::unordered_map<std::string, Group> groups_;
};

// Entries not identical in place, matched as moved one to one: an entry of A
// to the first entry of B left with the same name field and bytes. Made only
// once an entry differs.
struct Matching {
  std::vector<bool> takenA, takenB;    // identical in place, or moved
  std::vector<std::uint32_t> movedTo;  // per entry of A, or NO_ENTRY
};

Matching Match(const ComparedArchive& a, const ComparedArchive& b, const SameBytes& same) {
  const std::uint32_t countA = static_cast<std::uint32_t>(a.archive.entries.size());
  const std::uint32_t countB = static_cast<std::uint32_t>(b.archive.entries.size());
  Matching matching;
  matching.takenA.assign(countA, false);
  matching.takenB.assign(countB, false);
  matching.movedTo.assign(countA, NO_ENTRY);
  bool rest = countA != countB;
  for (std::uint32_t k = 0; k < std::min(countA, countB); ++k) {
    const bool identical = SameEntry(a, b, same, k);
    matching.takenA[k] = matching.takenB[k] = identical;
    rest = rest || !identical;
  }
  if (!rest) return matching;
  LeftInB left(b);
  for (std::uint32_t j = 0; j < countB; ++j) {
    if (!matching.takenB[j]) left.Add(j);
  }
  for (std::uint32_t k = 0; k < countA; ++k) {
    if (matching.takenA[k]) continue;
    const std::uint32_t j = left.Take(a, k);
    if (j == NO_ENTRY) continue;
    matching.movedTo[k] = j;
    matching.takenA[k] = matching.takenB[j] = true;
  }
  return matching;
}

// An entry that has no counterpart: its name field, size and bytes against nothing.
void Unmatched(const char* field, const ComparedArchive& side, std::uint32_t k, bool ofA,
               std::vector<Difference>* out) {
  const auto pair = [ofA](Json value) {
    return ofA ? std::make_pair(value, Json(nullptr)) : std::make_pair(Json(nullptr), value);
  };
  const auto name = pair(NameHex(side.archive, k));
  const auto size = pair(side.archive.entries[k].size);
  const auto bytes = pair(DigestHex(side.digests.Entry(k)));
  out->push_back({field, k, name.first, name.second});
  out->push_back({"size", k, size.first, size.second});
  out->push_back({"bytes", k, bytes.first, bytes.second});
}

void CompareEntries(const ComparedArchive& a, const ComparedArchive& b, const SameBytes& same,
                    std::vector<Difference>* out) {
  const std::uint32_t countA = static_cast<std::uint32_t>(a.archive.entries.size());
  const std::uint32_t countB = static_cast<std::uint32_t>(b.archive.entries.size());
  const std::uint32_t common = std::min(countA, countB);
  // Offsets follow from the first one and the sizes, so only the first can
  // differ by more than the sizes changed before it.
  const std::uint32_t firstA = hed::DecodeOffset(RecordBytes(a.archive, 0));
  const std::uint32_t firstB = hed::DecodeOffset(RecordBytes(b.archive, 0));
  if (firstA != firstB) out->push_back({"offset", common > 0 ? 0 : NO_ENTRY, firstA, firstB});
  const Matching matching = Match(a, b, same);
  for (std::uint32_t k = 0; k < std::max(countA, countB); ++k) {
    const bool freeA = k < countA && !matching.takenA[k];
    const bool freeB = k < countB && !matching.takenB[k];
    if (k < countA && matching.movedTo[k] != NO_ENTRY)
      out->push_back({"moved", k, k, matching.movedTo[k]});
    if (!freeA || !freeB) {
      if (freeA) Unmatched("removed", a, k, true, out);
      if (freeB) Unmatched("added", b, k, false, out);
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
}

// A range of the archive as a whole, named by its digests where it differs.
void CompareRange(const char* field, bool same, const platform::Digest& (ArchiveDigests::*range)(),
                  const ComparedArchive& a, const ComparedArchive& b,
                  std::vector<Difference>* out) {
  if (!same) {
    out->push_back(
        {field, NO_ENTRY, DigestHex((a.digests.*range)()), DigestHex((b.digests.*range)())});
  }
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
