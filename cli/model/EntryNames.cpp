/*
 * Gives each output file a name that no other has when case is ignored. The manifest's names go in
 * first, then one name per entry in index order, so the name id of entry k is MANIFEST_FILES + k.
 * That order must hold, because the problem list turns ids back into entries.
 */
#include "EntryNames.h"

#include <unordered_map>

#include "CaseFold.h"
#include "Cp932.h"
#include "GivenNames.h"
#include "SafeName.h"
#include "Utf8.h"

namespace zarv {

static const char* const MANIFEST_SUFFIXES[MANIFEST_FILES] = {".zarv.json", ".zarv.before",
                                                              ".zarv.after", ".zarv.trailer"};

void NameEntries(Archive* archive) {
  const std::uint32_t count = static_cast<std::uint32_t>(archive->entries.size());
  GivenNames given(archive->names, MANIFEST_FILES + count);
  for (const char* suffix : MANIFEST_SUFFIXES) {
    const std::string name = archive->indexName + suffix;
    // The manifest's names are taken before any entry's, so an entry with an equal name is the one
    // that gets a number.
    given.Give(archive->names.Add(name), FoldCase(DecodeUtf8(name)));
  }
  // The next number to try for a folded name that was repeated: every lower
  // one is taken already, and stays taken.
  std::unordered_map<std::u32string, std::uint32_t> nextNumber;

  for (std::uint32_t k = 0; k < count; ++k) {
    Entry& entry = archive->entries[k];
    const std::u32string decoded = DecodedEntryName(*archive, k);
    const SafeName safe = MakeSafeName(decoded);
    if (HoldsNoText(decoded)) entry.problems.Add(ProblemCode::NameNotCp932);
    if (safe.renamed) entry.problems.Add(ProblemCode::NameRenamed);

    const std::u32string folded = FoldCase(safe.name);
    const std::uint32_t equal = given.Find(folded);
    if (equal == GivenNames::NONE) {
      given.Give(archive->names.Add(EncodeUtf8(safe.name)), folded);
      continue;
    }
    entry.problems.Add(ProblemCode::NameRepeated);
    entry.repeats = equal;
    // For three entries named A.TXT, a.txt and A.txt, the second starts at number 2 and the third
    // at 3. Without the stored number, many equal names would each count up from 2 again.
    auto next = nextNumber.emplace(folded, 2).first;
    std::uint32_t number = next->second;
    while (given.Find(FoldCase(NumberedName(safe.name, number))) != GivenNames::NONE) ++number;
    next->second = number + 1;
    const std::u32string file = NumberedName(safe.name, number);
    given.Give(archive->names.Add(EncodeUtf8(file)), FoldCase(file));
  }
}

}  // namespace zarv
