/*
 * Lists problems by walking the codes in their declared order and, for each code, first the
 * archive's own list and then the entries. Messages for entry codes are built during the walk from
 * the entry's fields, while the others were written when the problem was found.
 */
#include "ProblemList.h"

#include "Messages.h"

namespace zarv {

static std::string RepeatedName(const Archive& archive, std::uint32_t nameId) {
  const std::string file(archive.names.Get(nameId));
  // Ids below MANIFEST_FILES are the manifest's, so id 6 is entry 2.
  if (nameId < MANIFEST_FILES) return "the manifest's file " + Quoted(file);
  return "entry " + std::to_string(nameId - MANIFEST_FILES) + "'s file " + Quoted(file);
}

std::string EntryProblemMessage(const Archive& archive, std::uint32_t k, ProblemCode code) {
  const Entry& entry = archive.entries[k];
  const std::string writtenAs = "; written as " + Quoted(EntryFile(archive, k));
  switch (code) {
    case ProblemCode::BeyondData:
      // This code is set only after the data file's size is stored, so dataSize can be read here.
      return "ends at " + std::to_string(std::uint64_t{entry.offset} + entry.size) +
             ", past the end of the data file (" + Bytes(*archive.dataSize) + ")";
    case ProblemCode::NameNotCp932:
      return "the name holds bytes that are no CP932 text" + writtenAs;
    case ProblemCode::NameRenamed:
      return "the name is no plain file name" + writtenAs;
    case ProblemCode::NameRepeated:
      return "the name equals " + RepeatedName(archive, entry.repeats) + " ignoring case" +
             writtenAs;
    default:
      return "";
  }
}

// Codes that an entry carries and whose message comes from the entry itself;
// the others are in the archive's own list.
static bool IsEntryCode(ProblemCode code) {
  return code == ProblemCode::BeyondData || code == ProblemCode::NameNotCp932 ||
         code == ProblemCode::NameRenamed || code == ProblemCode::NameRepeated;
}

void ForEachProblem(const Archive& archive, const std::function<void(const Problem&)>& visit) {
  for (int c = 0; c < PROBLEM_CODE_COUNT; ++c) {
    const ProblemCode code = static_cast<ProblemCode>(c);
    for (const ArchiveProblem& problem : archive.problems) {
      if (problem.code == code) visit({code, problem.entry, problem.message});
    }
    // A decreasing offset is marked on the entry too, but its message is in the archive's list, so
    // looking at entries for it would report it twice.
    if (!IsEntryCode(code)) continue;
    for (std::uint32_t k = 0; k < archive.entries.size(); ++k) {
      if (archive.entries[k].problems.Has(code)) {
        // The problem is a temporary, so a visitor that wants to keep it must copy it.
        visit({code, k, EntryProblemMessage(archive, k, code)});
      }
    }
  }
}

}  // namespace zarv
