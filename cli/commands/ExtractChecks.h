#pragma once
// What extract checks before it writes anything. Each Refuse... function
// prints why on standard error and returns true when extract must stop.
#include <string>
#include <vector>

#include "Archive.h"
#include "ExitCodes.h"
#include "Manifest.h"
#include "OutputFolder.h"
#include "Selection.h"

namespace zarv {

// What extract does with a file that exists already.
enum class Existing { Replace, Skip, Stop };

struct Plan {
  std::vector<EntryFate> fates;  // one per entry
  std::uint32_t toWrite = 0;
  std::uint64_t bytes = 0;
  bool manifest = false;         // the manifest and its side files are written
  std::vector<EntryFate> marks;  // what the manifest says of each entry
};

// An unreadable index or any structural problem: nothing can be written
// right. outcome ends the message.
bool RefuseBrokenArchive(const Archive& archive, const char* outcome = "nothing written");
// --strict: a selected entry whose file name is not its decoded name.
bool RefuseChangedNames(const Archive& archive, const Selection& selection);
// A name in the output folder that reaches one of the archive's two files.
struct OwnFile {
  std::string name;
  std::string path;  // the archive's index or data file, as it was reached
};
// Those names, whatever folder the output is and whatever link led to the
// archive; the output folder spares both files from then on.
std::vector<OwnFile> FindArchiveFiles(const Archive& archive, OutputFolder* output);
// Whether a file that a selected entry would be written to exists already:
// what the --existing choice is about.
bool HoldsAnyTarget(const Archive& archive, const Selection& selection, const OutputFolder& output);
// Which selected entries are written, by the --existing mode; false (after
// saying why) when `stop` finds a target that exists. Under `skip` an
// archive's own file is kept as any existing file is.
bool PlanEntries(const Archive& archive, const Selection& selection, const OutputFolder& output,
                 const std::vector<OwnFile>& own, Existing existing, Plan* plan);
// Whether the manifest is written, merging into the one there when that is of
// this archive; another file under its name is kept or stops the run as an
// entry's would. False (after saying why) for a stop.
bool PlanManifest(const Archive& archive, const OutputFolder& output, Existing existing,
                  bool wanted, Plan* plan);
// A file to be written that is the archive's index or data file.
bool RefuseArchiveTargets(const Archive& archive, const Plan& plan, const OutputFolder& output,
                          const std::vector<OwnFile>& own, bool manifest);
// The warnings of what will be written: changed names, kept files, bytes
// outside the entries.
// wanted: a manifest was asked for.
ExitCode ReportWarnings(const Archive& archive, const Plan& plan, const OutputFolder& output,
                        bool wanted);

}  // namespace zarv
