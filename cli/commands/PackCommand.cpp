// zarv pack: a folder back into an archive. Everything is checked first (the
// entries, their names, the limits of the format, the room); nothing is
// written unless all of it passed, and then only through temporary files.
#include <CLI/CLI.hpp>
#include <memory>
#include <string>
#include <cstring>

#include "ArchiveWriter.h"
#include "CaseFold.h"
#include "CommandRuns.h"
#include "CommonOptions.h"
#include "Commands.h"
#include "Console.h"
#include "Cp932.h"
#include "FolderLock.h"
#include "Messages.h"
#include "OpenArchive.h"
#include "PackNames.h"
#include "PackSources.h"
#include "Paths.h"
#include "Platform.h"
#include "Room.h"
#include "RunSummary.h"
#include "SafeName.h"
#include "Utf8.h"

namespace zarv {

namespace {

struct PackOptions {
  std::string folder;
  std::string index;     // the new index file
  std::string dataName;  // "" takes the manifest's, else the index's base name with .DAT
  std::string manifest;  // "" finds the one in folder
  bool add = false;
  bool followLinks = false;
  bool quiet = false;
  bool verbose = false;
  bool json = false;
};

// 4,294,967,296: RefuseLimits turns down a data file of this length or more, so the longest one
// accepted is 4,294,967,295 bytes.
const std::uint64_t DATA_LIMIT = std::uint64_t{1} << 32;

// Only the last extension is replaced: NEW.HED gives NEW.DAT and a.b.hed gives a.b.DAT. A name
// with no dot, or with its only dot in front, is kept whole, so new gives new.DAT and .hed gives
// .hed.DAT.
std::string DefaultDataName(const std::string& index) {
  const std::string name = FileNameOf(index);
  std::size_t dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0) dot = name.size();
  return name.substr(0, dot) + ".DAT";
}

// The data file's name, unchecked: --data, the manifest's, or the default.
std::string DataNameOf(const PackOptions& options, const PackPlan& plan) {
  // The order of choice must stay the same as in ChooseDataName: GatherEntries is given a path
  // built from this name, while the archive is written under the name chosen there.
  if (!options.dataName.empty() || !plan.dataNameField) {
    return options.dataName.empty() ? DefaultDataName(options.index) : options.dataName;
  }
  const DataNameField& field = *plan.dataNameField;
  return EncodeUtf8(DecodeCp932(field.data(), hed::NameLength(field.data(), field.size())));
}

// The data file's name and its field: --data, the manifest's field, or the
// index's base name with .DAT.
bool ChooseDataName(const PackOptions& options, const PackPlan& plan, std::string* name,
                    DataNameField* field) {
  // The manifest's bytes go into the new index unchanged, not decoded and encoded again; the
  // decoded text serves only as the name on disk.
  if (options.dataName.empty() && plan.dataNameField) {
    *field = *plan.dataNameField;
    const std::u32string decoded =
        DecodeCp932(field->data(), hed::NameLength(field->data(), field->size()));
    *name = EncodeUtf8(decoded);
    // A name that MakeSafeName would alter is refused rather than altered, because the file on
    // disk would then no longer bear the name the index holds.
    if (HoldsNoText(decoded) || MakeSafeName(decoded).name != decoded) {
      PrintError("the manifest's data-file name " + QuotedName(NameText(decoded)) +
                 " is no name a data file can have; --data gives one; nothing written");
      return false;
    }
    return true;
  }
  *name = options.dataName.empty() ? DefaultDataName(options.index) : options.dataName;
  std::string bytes;
  if (!EncodeFileName(*name, hed::DATA_NAME_FIELD, "data-file name", *name, &bytes)) return false;
  // The caller passes the field uninitialised, so it is cleared first and the bytes after the name
  // are zeros. The copy relies on the encoded name being no longer than the field; DATA_NAME_FIELD
  // is the limit handed to EncodeFileName.
  field->fill(0);
  std::memcpy(field->data(), bytes.data(), bytes.size());
  return true;
}

// Like the other Refuse functions, returns true when packing must stop and has then already
// printed why.
bool RefuseLimits(const PackPlan& plan, const ArchiveTargets& targets) {
  if (plan.entries.size() > hed::MAX_COUNT) {
    PrintError(Quoted(targets.index) + " would hold " + std::to_string(plan.entries.size()) +
               " entries, over the limit of " + std::to_string(hed::MAX_COUNT) +
               "; nothing written");
    return true;
  }
  if (DataLength(plan) >= DATA_LIMIT) {
    PrintError(Quoted(targets.data) + " would be " + Bytes(DataLength(plan)) +
               ", over the limit of 4 GiB less one byte (offsets are 32-bit); nothing written");
    return true;
  }
  return false;
}

// The room asked for covers the index and the data file in full, since both are written as
// temporary files while the old pair still takes up its space.
bool RefuseNoRoom(const PackPlan& plan, const std::string& folder) {
  const RoomCheck room = CheckRoom(folder, {IndexLengthOf(plan), DataLength(plan)});
  if (room.enough) return false;
  PrintError(room.failure.empty() ? "not enough room in " + Quoted(folder.empty() ? "." : folder) +
                                        ": " + Amount(room.needed) + " needed, " +
                                        Amount(room.free) + " free; nothing written"
                                  : room.failure);
  return true;
}

// A data file is replaced only as the data file of the index replaced with
// it: never another archive's.
bool RefuseOtherData(const ArchiveTargets& targets) {
  // A free name needs no further check. An existing one passes only if the index about to be
  // replaced is a regular file and the data file found for it is this very file, compared by
  // identity and not by spelling. A data file left without its index is therefore refused as well.
  if (platform::KindOf(targets.data) == platform::PathKind::Missing) return false;
  if (platform::KindOf(targets.index) == platform::PathKind::File) {
    const Archive old = OpenArchive(targets.index, Naming::Unnamed);
    if (!old.dataPath.empty() && platform::SameFile(old.dataPath, targets.data)) return false;
  }
  PrintError(Quoted(targets.data) + " exists and is not the data file of " + Quoted(targets.index) +
             "; --data NAME gives the new data file another name; "
             "nothing written");
  return true;
}

// The files the new archive took, once it is in place: pack writes them all
// or none.
void TellPacked(const PackOptions& options, const PackPlan& plan, const ArchiveTargets& targets,
                RunSummary* summary) {
  if (options.verbose) {
    for (const PackedEntry& entry : plan.entries)
      PrintLineToErr(JoinPath(plan.folder, std::string(plan.files.Get(entry.file))));
  }
  // Set only here, after the write succeeded, so a run that failed reports no files as written.
  summary->written = {targets.index, targets.data};
}

// Runs the checks from the folder to the room before anything on disk changes, then makes the
// folder, takes the lock and writes. Each step that fails has printed its own message, so the
// callers only pass the exit code on.
ExitCode Pack(const PackOptions& options, RunSummary* summary) {
  // Comes before the gathering, so that an interrupt at any later point is noted for the
  // platform::Interrupted checks made during the write.
  platform::WatchInterrupt();
  const std::string folder = FolderOf(options.index);
  // An empty folder means the index was given as a bare name, and stands for the current folder. A
  // missing folder is no error at this point, as it is made further down; something else bearing
  // its name is.
  if (platform::KindOf(folder.empty() ? "." : folder) != platform::PathKind::Missing &&
      !platform::IsFolder(folder.empty() ? "." : folder)) {
    PrintError("the folder " + Quoted(folder) + " of " + Quoted(options.index) +
               " is no folder; nothing written");
    return EXIT_ERROR;
  }
  PackPlan plan;
  PackSources sources = {options.folder,
                         options.manifest,
                         options.add,
                         options.followLinks,
                         options.index,
                         [&options, &folder](const PackPlan& gathered) {
                           // A callback, because the data file's name may come from the manifest,
                           // which is read only during the gathering.
                           return JoinPath(folder, DataNameOf(options, gathered));
                         }};
  const ExitCode status = GatherEntries(sources, &plan);
  // Copied before the status is looked at, so the summary also tells what was left out when
  // gathering fails.
  summary->leftOut = plan.leftOut;
  if (status == EXIT_ERROR) return EXIT_ERROR;

  ArchiveTargets targets;
  targets.index = options.index;
  std::string dataName;
  DataNameField dataField;
  if (!ChooseDataName(options, plan, &dataName, &dataField)) return EXIT_ERROR;
  targets.data = JoinPath(folder, dataName);
  // Compared ignoring case, since on a file system that ignores it the two names would be one
  // file. With -o new.dat and no other name given, the default is new.DAT, which is refused here.
  if (SameIgnoringCase(dataName, FileNameOf(options.index))) {
    PrintError("the index and the data file would both be " + Quoted(targets.data) +
               "; nothing written");
    return EXIT_ERROR;
  }
  // Stops at the first refusal, so one message is printed. The room is checked last, once the
  // sizes are known to be within the limits.
  if (RefuseLimits(plan, targets) || RefuseOtherData(targets) || RefuseNoRoom(plan, folder)) {
    return EXIT_ERROR;
  }
  // Made, as extract makes its folder, only once everything else passed.
  const platform::ErrorCode error = folder.empty() ? platform::DONE : platform::MakeFolders(folder);
  if (error != platform::DONE) {
    PrintError("cannot create the folder " + Quoted(folder) + ": " +
               platform::DescribeError(error) + "; nothing written");
    return EXIT_ERROR;
  }
  FolderLock lock;
  if (!lock.Take(folder)) return EXIT_ERROR;

  const ExitCode written = WriteArchive(plan, IndexOf(plan, dataField), targets, options.quiet);
  // An interrupt keeps its own exit code here instead of turning into a plain error.
  if (written != EXIT_OK) return written;
  TellPacked(options, plan, targets, summary);
  // The status from the gathering, not EXIT_OK: a warning raised there still shows in the exit
  // code after a successful write.
  return status;
}

}  // namespace

// Packs on behalf of other code, with the manifest and the data file's name left to their
// defaults. Here quiet only turns off the progress display; SetQuiet is not called, so the
// console's own setting stays as the caller left it.
int RunPack(const PackRequest& request) {
  PackOptions options;
  options.folder = request.folder;
  options.index = request.index;
  options.quiet = true;
  RunSummary summary;  // pack tells it whatever it is asked
  return Pack(options, &summary);
}

CommandRun DefinePack(CLI::App* command) {
  command->description(
      "a folder back into an archive, byte for byte as extract found it when nothing changed");
  // Shared with the returned function, because the parser fills the options in only after
  // DefinePack has returned and the run reads them later still. For the same reason SetQuiet is
  // called inside that function.
  auto options = std::make_shared<PackOptions>();
  command->add_option("DIR", options->folder, "the folder, with the manifest extract wrote")
      ->required();
  command->add_option("-o,--output", options->index, "the new index file (NEW.HED)")->required();
  command->add_option("--data", options->dataName,
                      "the data file's name beside it (default: the manifest's, else NEW.DAT)");
  command->add_option("--manifest", options->manifest,
                      "the manifest to follow, when DIR holds several");
  command->add_flag("--add", options->add, "append the files the manifest does not name");
  command->add_flag("--follow-links", options->followLinks,
                    "read a file that is a link from what it names (default: refuse it)");
  AddQuiet(command, &options->quiet, "no progress display and no notes");
  command->add_flag("-v,--verbose", options->verbose,
                    "each file the new archive took, on standard error");
  command->add_flag("--json", options->json,
                    "one JSON document on standard output: what was written and left out, and "
                    "the problems");
  return [options] {
    SetQuiet(options->quiet);
    return RunSummarized(options->json,
                         [&](RunSummary* summary) { return Pack(*options, summary); });
  };
}

}  // namespace zarv
