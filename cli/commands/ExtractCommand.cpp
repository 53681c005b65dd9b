// zarv extract: checks the whole archive, the selection, the targets and the
// room first, and writes nothing unless every check passed; then writes the
// selected entries in index order and the manifest last.
#include <CLI/CLI.hpp>
#include <memory>
#include <string>
#include <vector>

#include "CommandRuns.h"
#include "CommonOptions.h"
#include "Commands.h"
#include "Console.h"
#include "ExtractChecks.h"
#include "FolderLock.h"
#include "Manifest.h"
#include "Messages.h"
#include "OpenArchive.h"
#include "OutputFolder.h"
#include "Progress.h"
#include "Report.h"
#include "Room.h"
#include "RunSummary.h"

namespace zarv {

namespace {

// Filled either by the command line or by RunExtract. A non-empty entries list takes the place of
// both patterns and excludes.
struct ExtractOptions {
  std::string index;
  std::string folder;  // "" is the current folder
  // An int because AddChoice stores the index of the chosen name; 0 is Existing::Replace, the
  // default.
  int existing = 0;    // an Existing
  bool strict = false;
  bool noManifest = false;
  bool quiet = false;
  bool verbose = false;
  bool json = false;
  std::vector<std::string> patterns;
  std::vector<std::string> excludes;
  std::vector<std::uint32_t> entries;  // chosen by index instead of patterns
  ExtractSummary* counts = nullptr;    // for a front end that shows them
};

// Each file once it is whole: named on standard error for -v, kept for
// --json. Without either no path is made.
class WrittenFiles {
 public:
  // Keeps a reference to output, which must outlive this object.
  WrittenFiles(const OutputFolder& output, bool verbose, RunSummary* summary)
      : output_(output), verbose_(verbose), summary_(summary) {}
  void Add(const std::string& file) {
    if (!verbose_ && !summary_) return;
    const std::string path = output_.PathOf(file);
    if (verbose_) PrintLineToErr(path);
    if (summary_) summary_->written.push_back(path);
  }

 private:
  const OutputFolder& output_;
  bool verbose_;
  RunSummary* summary_;  // null without --json
};

// The manifest's text as one file's content, written in the pieces it is made in.
Filler ManifestFiller(const Archive& archive, const std::vector<EntryFate>& fates) {
  // Captures archive and fates by reference, so the filler must be used while both are alive;
  // WriteManifestFiles hands it straight to Write.
  return [&archive, &fates](platform::File file, std::string* reason) {
    platform::ErrorCode error = platform::DONE;
    WriteManifest(archive, fates, [&](std::string_view piece) {
      // The callback returns nothing to WriteManifest, so after a failure the remaining pieces are
      // passed over. That keeps the first error, the one that reason describes.
      if (error == platform::DONE) error = platform::Disk().write(file, piece.data(), piece.size());
    });
    if (error == platform::DONE) return FillResult::Done;
    *reason = platform::DescribeError(error);
    return FillResult::WriteFailed;
  };
}

// The sizes CheckRoom adds up before anything is created. Two entries to write of 100 and 50 bytes
// with no manifest give {100, 50}; a manifest adds one size for each side file and one for itself.
std::vector<std::uint64_t> SizesToWrite(const Archive& archive, const Plan& plan) {
  std::vector<std::uint64_t> sizes;
  for (std::uint32_t k = 0; k < archive.entries.size(); ++k) {
    if (plan.fates[k] == EntryFate::Written) sizes.push_back(archive.entries[k].size);
  }
  if (plan.manifest) {
    for (const SideFile& side : SideFilesOf(archive)) sizes.push_back(side.size);
    // Measured with marks, not fates, because the marks are what WriteManifestFiles writes and the
    // text depends on them.
    sizes.push_back(ManifestLength(archive, plan.marks));
  }
  return sizes;
}

// Turns a write that did not finish into a message and an exit code. It must not be given a Done
// outcome, which would be reported as an error.
ExitCode ReportWrite(const WriteOutcome& outcome, const std::string& path) {
  if (outcome.result == FillResult::Interrupted) {
    PrintError("interrupted; the incomplete " + Quoted(path) + " is removed");
    return EXIT_INTERRUPTED;
  }
  PrintError(outcome.message);
  return EXIT_ERROR;
}

// Copies every planned entry; EXIT_OK when all are written. counts, where
// given, has the entries written whole, however the run ends.
ExitCode WriteEntries(const Archive& archive, const Plan& plan, OutputFolder* output, bool quiet,
                      WrittenFiles* written, ExtractSummary* counts) {
  // data below is the handle held here, so opened has to stay in scope until the last entry is
  // copied.
  platform::OwnedFile opened;
  platform::ErrorCode error = platform::OpenForReading(archive.dataPath, opened.Receive());
  platform::FileId id;
  // Asks the open handle rather than the path, so the identity compared is that of the very file
  // the entries are read from.
  if (error == platform::DONE) error = platform::IdentityOf(opened.Get(), &id);
  if (error != platform::DONE) {
    PrintError("cannot open " + Quoted(archive.dataPath) + ": " + platform::DescribeError(error));
    return EXIT_ERROR;
  }
  // The checks were made against the file found first.
  if (!(id == archive.dataId)) {
    PrintError(Quoted(archive.dataPath) + " was replaced by another program; nothing written");
    return EXIT_ERROR;
  }
  const platform::File data = opened.Get();
  // Progress is shown only when standard error is a terminal. Its totals come from the plan, so
  // skipped entries do not count towards them.
  Progress progress(!quiet && platform::IsTerminal(platform::Stream::Err), plan.toWrite,
                    plan.bytes);
  platform::CopyBuffer buffer;
  ReadAhead ahead(data, archive.dataPath);
  const std::function<void(std::uint64_t)> counted = [&](std::uint64_t bytes) {
    progress.AddBytes(bytes);
  };
  ExitCode status = EXIT_OK;
  // The first failure or interrupt ends the loop through status. Files finished before that stay
  // in the folder, and counts still includes them.
  for (std::uint32_t k = 0; k < archive.entries.size() && status == EXIT_OK; ++k) {
    if (plan.fates[k] != EntryFate::Written) continue;
    if (platform::Interrupted()) {
      PrintError("interrupted");
      status = EXIT_INTERRUPTED;
      break;
    }
    const Entry& entry = archive.entries[k];
    const std::string file(EntryFile(archive, k));
    // Entries of up to ReadAhead::MOST bytes, that size included, are served from the read-ahead;
    // larger ones are copied through the one buffer shared by the whole loop.
    const WriteOutcome outcome = output->Write(
        file, entry.size,
        entry.size <= ReadAhead::MOST
            ? ahead.Piece(entry.offset, entry.size, counted)
            : CopyFiller(data, archive.dataPath, entry.offset, entry.size, &buffer, counted));
    progress.EntryDone();
    if (outcome.result != FillResult::Done) {
      // Ends the progress display before the error is printed. Finish runs again after the loop,
      // so it must bear a second call.
      progress.Finish();
      status = ReportWrite(outcome, output->PathOf(file));
    } else {
      written->Add(file);
      if (counts) {
        ++counts->written;
        // A file counts as renamed when its name differs from the entry's decoded name, the same
        // comparison SummarizePlan makes.
        if (file != EntryNameText(archive, k)) ++counts->renamed;
      }
    }
  }
  progress.Finish();
  return status;
}

// The side files, then the manifest itself.
ExitCode WriteManifestFiles(const Archive& archive, const Plan& plan, OutputFolder* output,
                            WrittenFiles* written) {
  // One buffer serves all side files, since they are written one after another.
  platform::CopyBuffer buffer;
  for (const SideFile& side : SideFilesOf(archive)) {
    // A side file is a stretch of either the index or the data file, so the source is chosen and
    // opened anew for each.
    const std::string& source = side.fromIndex ? archive.indexPath : archive.dataPath;
    platform::OwnedFile file;
    platform::ErrorCode error = platform::OpenForReading(source, file.Receive());
    if (error != platform::DONE) {
      PrintError("cannot open " + Quoted(source) + ": " + platform::DescribeError(error));
      return EXIT_ERROR;
    }
    const std::string name = ManifestFileName(archive, side.file);
    const WriteOutcome outcome = output->Write(
        name, side.size,
        CopyFiller(file.Get(), source, side.offset, side.size, &buffer, [](std::uint64_t) {}));
    // Returning here keeps the order meaningful: a new manifest is written only after all its side
    // files are whole.
    if (outcome.result != FillResult::Done) return ReportWrite(outcome, output->PathOf(name));
    written->Add(name);
  }
  if (platform::Interrupted()) {
    PrintError("interrupted; no manifest written");
    return EXIT_INTERRUPTED;
  }
  const std::string name = ManifestFileName(archive, MANIFEST);
  // Its length is not known before it is made: a manifest there is emptied.
  const WriteOutcome outcome = output->Write(name, 0, ManifestFiller(archive, plan.marks));
  if (outcome.result != FillResult::Done) return ReportWrite(outcome, output->PathOf(name));
  written->Add(name);
  return EXIT_OK;
}

// What the plan skips, renames and leaves out, for --json.
void SummarizePlan(const Archive& archive, const Plan& plan, const OutputFolder& output,
                   RunSummary* summary) {
  // Relies on fates having one element per entry. An entry written under its own name goes into
  // none of these lists; WrittenFiles records it once its file is whole. A kept file is listed as
  // skipped even if its name differs from the entry's.
  for (std::uint32_t k = 0; k < plan.fates.size(); ++k) {
    const std::string name = EntryNameText(archive, k);
    const std::string file(EntryFile(archive, k));
    if (plan.fates[k] == EntryFate::NotSelected) summary->leftOut.push_back(name);
    if (plan.fates[k] == EntryFate::KeptExisting) summary->skipped.push_back(output.PathOf(file));
    if (plan.fates[k] == EntryFate::Written && file != name)
      summary->renamed.push_back({name, file});
  }
}

// Runs the checks, then the writes. Every return before output.Create() leaves the output folder
// as it was, so a new check belongs above that call. Warnings found on the way are held in status,
// while errors return at once.
ExitCode Extract(const ExtractOptions& options, RunSummary* summary) {
  platform::WatchInterrupt();
  const Archive archive = OpenArchive(options.index);
  if (RefuseBrokenArchive(archive)) return EXIT_ERROR;

  ExitCode status = EXIT_OK;
  // An empty entries list does not mean nothing: it falls back to the patterns, and without
  // patterns all entries are taken.
  const Selection selection = options.entries.empty()
                                  ? SelectEntries(archive, options.patterns, options.excludes)
                                  : ChooseEntries(archive, options.entries);
  // A pattern that matches nothing does not stop the run as long as other entries are selected; it
  // only raises the final status to a warning.
  for (const std::string& pattern : selection.unmatched) {
    PrintWarning("no entry matches " + Quoted(pattern));
    status = EXIT_WARNING;
  }
  // An archive without entries is still extracted: its manifest is all
  // that packs it again.
  if (selection.count == 0 && (!archive.entries.empty() || !options.patterns.empty())) {
    PrintWarning("no entry selected; nothing written");
    return EXIT_WARNING;
  }
  if (options.strict && RefuseChangedNames(archive, selection)) return EXIT_ERROR;

  OutputFolder output(options.folder);
  // Must come before the planning, which needs this list and an output folder that already knows
  // which files to spare.
  const std::vector<OwnFile> own = FindArchiveFiles(archive, &output);
  Plan plan;
  const Existing existing = static_cast<Existing>(options.existing);
  // The order matters: PlanManifest reads the fates PlanEntries has just set, and is not called if
  // that one fails.
  if (!PlanEntries(archive, selection, output, own, existing, &plan) ||
      !PlanManifest(archive, output, existing, !options.noManifest, &plan)) {
    return EXIT_ERROR;
  }
  if (RefuseArchiveTargets(archive, plan, output, own, plan.manifest)) return EXIT_ERROR;
  const RoomCheck room = CheckRoom(output.Folder(), SizesToWrite(archive, plan));
  // An empty failure means the room was measured and is too small; otherwise failure is the
  // message to print in place of the amounts.
  if (!room.enough) {
    PrintError(room.failure.empty() ? "not enough room in " +
                                          Quoted(output.Folder().empty() ? "." : output.Folder()) +
                                          ": " + Amount(room.needed) + " needed, " +
                                          Amount(room.free) + " free; nothing written"
                                    : room.failure);
    return EXIT_ERROR;
  }
  const platform::ErrorCode error = output.Create();
  if (error != platform::DONE) {
    PrintError("cannot create the folder " + Quoted(output.Folder()) + ": " +
               platform::DescribeError(error));
    return EXIT_ERROR;
  }
  FolderLock lock;
  // Taken after Create, since the folder may not have existed before. The lock is a local variable
  // and so lasts past the manifest to the end of the function.
  if (!lock.Take(output.Folder())) return EXIT_ERROR;

  // Printed only now that no check can refuse the run, since the warnings speak of what is about
  // to be written.
  status = Worse(status, ReportWarnings(archive, plan, output, !options.noManifest));
  if (options.json) SummarizePlan(archive, plan, output, summary);
  WrittenFiles written(output, options.verbose, options.json ? summary : nullptr);
  if (options.counts) {
    *options.counts = ExtractSummary();
    // Each comparison adds 0 or 1, which counts the kept files. The counters start from zero for
    // this run, whatever the caller's struct held.
    for (EntryFate fate : plan.fates) options.counts->skipped += fate == EntryFate::KeptExisting;
  }
  const ExitCode entries =
      WriteEntries(archive, plan, &output, options.quiet, &written, options.counts);
  // A failure or interrupt takes precedence over earlier warnings, and no manifest is written for
  // an incomplete set of entries.
  if (entries != EXIT_OK) return entries;
  if (plan.manifest) {
    const ExitCode manifest = WriteManifestFiles(archive, plan, &output, &written);
    if (manifest != EXIT_OK) return manifest;
  }
  // Once at the end rather than after each file: a removed folder takes every
  // file written into it, and a file made after that fails by itself.
  if (output.Removed()) {
    PrintError("the folder " + Quoted(output.Folder().empty() ? "." : output.Folder()) +
               " was removed by another program while files were written into it");
    return EXIT_ERROR;
  }
  // Here status is either EXIT_OK or EXIT_WARNING; everything worse has returned above.
  return status;
}

}  // namespace

// Runs the same extraction without a command line. Options not set here keep their defaults, so a
// manifest is written and changed names are accepted. quiet turns off the progress display in
// WriteEntries; SetQuiet is called only by the command below.
int RunExtract(const ExtractRequest& request) {
  ExtractOptions options;
  options.index = request.index;
  options.folder = request.folder;
  options.existing = static_cast<int>(request.existing);
  options.quiet = true;
  options.entries = request.entries;
  options.counts = request.summary;
  RunSummary summary;  // read only for --json, but given as the commands give it
  return Extract(options, &summary);
}

CommandRun DefineExtract(CLI::App* command) {
  command->description("write the entries (all, or those matching a PATTERN) into a folder");
  // CLI11 keeps pointers to these fields and fills them when it parses, after this function has
  // returned. The shared pointer captured by the returned function keeps them alive until the
  // command has run.
  auto options = std::make_shared<ExtractOptions>();
  command->add_option("ARCHIVE.HED", options->index, "the archive's index file")->required();
  command->add_option("PATTERN", options->patterns,
                      "entry names to take: * any characters, ? one, ignoring case");
  command->add_option("-o,--output", options->folder,
                      "the output folder (default: the current one)");
  // In the order of Existing.
  AddChoice(command, "--existing", &options->existing, {"replace", "skip", "stop"},
            "a file that exists: replace it (default), skip it, or stop before writing");
  command->add_flag("--strict", options->strict,
                    "refuse any selected entry whose file name would differ from its name");
  command->add_flag("--no-manifest", options->noManifest, "write no manifest and no side files");
  AddExcludes(command, &options->excludes);
  AddQuiet(command, &options->quiet, "no progress display and no notes");
  command->add_flag("-v,--verbose", options->verbose, "each file written, on standard error");
  command->add_flag("--json", options->json,
                    "one JSON document on standard output: what was written, skipped, renamed "
                    "and left out, and the problems");
  // The options are read only when this function is called, which must be after parsing; before
  // that they hold nothing but defaults.
  return [options] {
    SetQuiet(options->quiet);
    return RunSummarized(options->json,
                         [&](RunSummary* summary) { return Extract(*options, summary); });
  };
}

}  // namespace zarv
