/*
 * Settles what an extraction will write and refuses it where it must not go ahead.
 * FindArchiveFiles comes first, because its list of the archive's own files feeds both PlanEntries
 * and RefuseArchiveTargets. PlanEntries gives each entry a fate, PlanManifest derives the
 * manifest's marks from those fates, and ReportWarnings reads the finished plan. The refusing
 * functions go through all their cases before they return, so that one run names every obstacle.
 */
#include "ExtractChecks.h"

#include <algorithm>

#include "CaseFold.h"
#include "Console.h"
#include "EarlierManifest.h"
#include "Messages.h"
#include "Paths.h"
#include "Platform.h"
#include "Report.h"

namespace zarv {

static bool HasNameProblem(const Entry& entry) {
  return entry.problems.Has(ProblemCode::NameNotCp932) ||
         entry.problems.Has(ProblemCode::NameRenamed) ||
         entry.problems.Has(ProblemCode::NameRepeated);
}

static std::string EntryLabel(const Archive& archive, std::uint32_t k) {
  return "entry " + std::to_string(k) + " " + QuotedName(EntryNameText(archive, k));
}

bool RefuseBrokenArchive(const Archive& archive, const char* outcome) {
  // An index that could not be opened refuses the archive even if no structural problem is
  // recorded for it.
  if (archive.indexOpened && !HasStructuralProblem(archive)) return false;
  ForEachProblem(archive, [&](const Problem& problem) {
    if (IsStructural(problem.code)) PrintProblem(archive, problem);
  });
  PrintError(outcome);
  return true;
}

bool RefuseChangedNames(const Archive& archive, const Selection& selection) {
  bool refused = false;
  for (std::uint32_t k = 0; k < archive.entries.size(); ++k) {
    if (!selection.selected[k] || !HasNameProblem(archive.entries[k])) continue;
    PrintError("error: " + EntryLabel(archive, k) + " would be written as " +
               Quoted(EntryFile(archive, k)) + " (--strict)");
    refused = true;
  }
  if (refused) PrintError("nothing written");
  return refused;
}

std::vector<OwnFile> FindArchiveFiles(const Archive& archive, OutputFolder* output) {
  // ids and sizes go in step: the index first, then the data file if there is one. A non-empty
  // dataPath requires dataSize to hold a value, as it is dereferenced here.
  std::vector<platform::FileId> ids = {archive.indexId};
  std::vector<std::uint64_t> sizes = {archive.indexSize};
  if (!archive.dataPath.empty()) {
    ids.push_back(archive.dataId);
    sizes.push_back(*archive.dataSize);
  }
  output->Spare(ids);
  std::vector<OwnFile> found;
  output->FindSpared(sizes, [&](const std::string& name) {
    platform::FileId id;
    platform::IdentityOfPath(output->PathOf(name), false, &id);
    // Only two identities were given to Spare, so a name that is not the index is labelled with
    // the data file's path.
    found.push_back({name, id == archive.indexId ? archive.indexPath : archive.dataPath});
  });
  return found;
}

// The archive's own file that name reaches in the output folder, or null.
static const OwnFile* OwnFileNamed(const std::vector<OwnFile>& own, const OutputFolder& output,
                                   const std::string& name) {
  // An exact match needs no system call. A match that differs only in case counts only if both
  // paths reach the same file, so two separate files A.DAT and a.dat are kept apart.
  for (const OwnFile& file : own) {
    if (name == file.name) return &file;
    // Where the system finds names ignoring case, this one may reach it too.
    if (SameIgnoringCase(name, file.name) &&
        platform::SameFile(output.PathOf(name), output.PathOf(file.name))) {
      return &file;
    }
  }
  return nullptr;
}

// A folder still to be made holds nothing.
static bool FolderThere(const OutputFolder& output) {
  // An empty folder name means the current folder, which has to be asked about as ".".
  return platform::KindOf(output.Folder().empty() ? "." : output.Folder()) ==
         platform::PathKind::Folder;
}

bool HoldsAnyTarget(const Archive& archive, const Selection& selection,
                    const OutputFolder& output) {
  if (!FolderThere(output)) return false;
  for (std::uint32_t k = 0; k < archive.entries.size(); ++k) {
    if (selection.selected[k] && output.Holds(EntryFile(archive, k))) return true;
  }
  return false;
}

bool PlanEntries(const Archive& archive, const Selection& selection, const OutputFolder& output,
                 const std::vector<OwnFile>& own, Existing existing, Plan* plan) {
  const std::uint32_t count = static_cast<std::uint32_t>(archive.entries.size());
  // Every later step indexes fates by entry number, so it gets one element per entry, selected or
  // not. toWrite and bytes are only added to below, so the plan must come in fresh.
  plan->fates.assign(count, EntryFate::NotSelected);
  // Replacing needs no look beforehand.
  const bool look = existing != Existing::Replace && FolderThere(output);
  bool stopped = false;
  for (std::uint32_t k = 0; k < count; ++k) {
    if (!selection.selected[k]) continue;
    const std::string file(EntryFile(archive, k));
    const bool ofArchive = !own.empty() && OwnFileNamed(own, output, file) != nullptr;
    // Under Replace, an entry aimed at the archive's own file still becomes Written here;
    // RefuseArchiveTargets is what then stops the run.
    if ((look && output.Holds(file)) || (ofArchive && existing == Existing::Skip)) {
      if (existing == Existing::Stop) {
        PrintError("error: " + Quoted(output.PathOf(file)) + " exists (--existing stop)");
        stopped = true;
        // Goes on to list the other existing targets too. This entry's fate stays NotSelected, so
        // the plan is of no use once false is returned.
        continue;
      }
      plan->fates[k] = EntryFate::KeptExisting;
      continue;
    }
    plan->fates[k] = EntryFate::Written;
    ++plan->toWrite;
    // Sizes 10, 20 and 30 with the second file existing under Skip give Written, KeptExisting,
    // Written, with toWrite 2 and bytes 40.
    plan->bytes += archive.entries[k].size;
  }
  if (stopped) PrintError("nothing written");
  return !stopped;
}

bool PlanManifest(const Archive& archive, const OutputFolder& output, Existing existing,
                  bool wanted, Plan* plan) {
  // Needs the fates from PlanEntries. The marks start as a copy of them and differ only if an
  // earlier manifest of the same archive is merged in.
  plan->marks = plan->fates;
  plan->manifest = wanted;
  if (!wanted) return true;
  // Writing every entry over whatever is there owes an earlier manifest
  // nothing: each mark is "written" whatever it says, and another archive's
  // manifest is replaced like any file. A rerun then reads no 8 MB of JSON.
  const bool everyEntryWritten =
      std::all_of(plan->fates.begin(), plan->fates.end(),
                  [](EntryFate fate) { return fate == EntryFate::Written; });
  // With no entries at all everyEntryWritten is true, so an empty archive under Replace takes this
  // way out as well.
  if (existing == Existing::Replace && everyEntryWritten) return true;
  const std::string path = output.PathOf(ManifestFileName(archive, MANIFEST));
  const EarlierManifest earlier = ReadEarlierManifest(archive, path);
  if (earlier.kind == EarlierManifest::SameArchive) {
    plan->marks = MergedMarks(plan->fates, earlier);
  } else if (earlier.kind == EarlierManifest::Other && existing == Existing::Stop) {
    PrintError("error: " + Quoted(path) +
               " exists and is no manifest of this archive (--existing stop)");
    PrintError("nothing written");
    return false;
  } else if (earlier.kind == EarlierManifest::Other && existing == Existing::Skip) {
    // Only the manifest is given up; the entries are still written, and ReportWarnings tells of
    // the file that was kept. Under Replace neither branch for a foreign file applies, and it is
    // overwritten.
    plan->manifest = false;
  }
  return true;
}

bool RefuseArchiveTargets(const Archive& archive, const Plan& plan, const OutputFolder& output,
                          const std::vector<OwnFile>& own, bool manifest) {
  if (own.empty()) return false;
  bool refused = false;
  const auto check = [&](const std::string& name, const std::string& label) {
    if (const OwnFile* file = OwnFileNamed(own, output, name)) {
      PrintError("error: " + label + " would replace the archive's own " + Quoted(file->path));
      refused = true;
    }
  };
  for (std::uint32_t k = 0; k < archive.entries.size(); ++k) {
    if (plan.fates[k] == EntryFate::Written)
      check(std::string(EntryFile(archive, k)), EntryLabel(archive, k));
  }
  if (manifest) {
    // Tries every manifest file name, those of the side files included, because any of them could
    // be the name of the archive's index or data file.
    for (std::uint32_t file = 0; file < MANIFEST_FILES; ++file) {
      const std::string name = ManifestFileName(archive, static_cast<ManifestFile>(file));
      check(name, "the manifest's " + Quoted(name));
    }
  }
  if (refused) PrintError("nothing written");
  return refused;
}

ExitCode ReportWarnings(const Archive& archive, const Plan& plan, const OutputFolder& output,
                        bool wanted) {
  ExitCode status = EXIT_OK;
  ForEachProblem(archive, [&](const Problem& problem) {
    const bool ofArchive = problem.entry == NO_ENTRY;
    // The test for NO_ENTRY has to come first: it is a marker, not an index into fates. Problems
    // of entries that are skipped or not selected are left out and do not change the status.
    if (ofArchive || plan.fates[problem.entry] == EntryFate::Written) {
      PrintProblem(archive, problem);
      status = EXIT_WARNING;
    }
  });
  for (std::uint32_t k = 0; k < archive.entries.size(); ++k) {
    if (plan.fates[k] != EntryFate::KeptExisting) continue;
    PrintWarning(EntryLabel(archive, k) + ": kept the existing " +
                 Quoted(output.PathOf(EntryFile(archive, k))));
    status = EXIT_WARNING;
  }
  // PlanManifest clears a wanted manifest in one case only, a foreign file kept under Skip, so
  // this condition identifies that case.
  if (!plan.manifest && wanted) {
    PrintWarning("kept the existing " + Quoted(output.PathOf(ManifestFileName(archive, MANIFEST))) +
                 ", which is no manifest of this archive; no manifest written");
    status = EXIT_WARNING;
  }
  return status;
}

}  // namespace zarv
