// zarv extract: checks the whole archive, the selection, the targets and the
// room first, and writes nothing unless every check passed; then writes the
// selected entries in index order and the manifest last.
#include <CLI/CLI.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CommandRuns.h"
#include "Commands.h"
#include "Console.h"
#include "ExtractChecks.h"
#include "Manifest.h"
#include "Messages.h"
#include "OpenArchive.h"
#include "OutputFolder.h"
#include "Progress.h"
#include "Report.h"
#include "Room.h"

namespace zarv {

namespace {

// The manifest's text as one file's content, written in pieces.
Filler ManifestFiller(const Archive& archive, const std::vector<EntryFate>& fates) {
  return [&archive, &fates](platform::File file, std::string* reason) {
    std::string buffer;
    platform::ErrorCode error = platform::DONE;
    const auto flush = [&] {
      if (error == platform::DONE) error = platform::Write(file, buffer.data(), buffer.size());
      buffer.clear();
    };
    WriteManifest(archive, fates, [&](std::string_view piece) {
      buffer.append(piece);
      if (buffer.size() >= (1u << 16)) flush();
    });
    flush();
    if (error == platform::DONE) return FillResult::Done;
    *reason = platform::DescribeError(error);
    return FillResult::WriteFailed;
  };
}

std::uint64_t ManifestLength(const Archive& archive, const std::vector<EntryFate>& fates) {
  std::uint64_t length = 0;
  WriteManifest(archive, fates, [&](std::string_view piece) { length += piece.size(); });
  return length;
}

std::vector<std::uint64_t> SizesToWrite(const Archive& archive, const Plan& plan) {
  std::vector<std::uint64_t> sizes;
  for (std::uint32_t k = 0; k < archive.entries.size(); ++k) {
    if (plan.fates[k] == EntryFate::Written) sizes.push_back(archive.entries[k].size);
  }
  if (plan.manifest) {
    for (const SideFile& side : SideFilesOf(archive)) sizes.push_back(side.size);
    sizes.push_back(ManifestLength(archive, plan.marks));
  }
  return sizes;
}

ExitCode ReportWrite(const WriteOutcome& outcome, const std::string& path) {
  if (outcome.result == FillResult::Interrupted) {
    PrintError("interrupted; the incomplete " + Quoted(path) + " is removed");
    return EXIT_INTERRUPTED;
  }
  PrintError(outcome.message);
  return EXIT_ERROR;
}

// Copies every planned entry; EXIT_OK when all are written. The summary
// counts the entries written whole, however the run ends.
ExitCode WriteEntries(const Archive& archive, const Plan& plan, OutputFolder* output, bool quiet,
                      ExtractSummary* summary) {
  platform::File data;
  platform::ErrorCode error = platform::OpenForReading(archive.dataPath, &data);
  if (error != platform::DONE) {
    PrintError("cannot open " + Quoted(archive.dataPath) + ": " + platform::DescribeError(error));
    return EXIT_ERROR;
  }
  Progress progress(!quiet && platform::IsTerminal(platform::Stream::Err), plan.toWrite,
                    plan.bytes);
  platform::CopyBuffer buffer;
  ReadAhead ahead(data, archive.dataPath);
  const std::function<void(std::uint64_t)> counted = [&](std::uint64_t bytes) {
    progress.AddBytes(bytes);
  };
  ExitCode status = EXIT_OK;
  for (std::uint32_t k = 0; k < archive.entries.size() && status == EXIT_OK; ++k) {
    if (plan.fates[k] != EntryFate::Written) continue;
    if (platform::Interrupted()) {
      PrintError("interrupted");
      status = EXIT_INTERRUPTED;
      break;
    }
    const Entry& entry = archive.entries[k];
    const std::string file = EntryFile(archive, k);
    const WriteOutcome outcome = output->Write(
        file, entry.size <= ReadAhead::MOST
                  ? ahead.Piece(entry.offset, entry.size, counted)
                  : CopyFiller(data, archive.dataPath, entry.offset, entry.size, &buffer, counted));
    progress.EntryDone();
    if (outcome.result == FillResult::Done) {
      ++summary->written;
      if (file != EntryNameText(archive, k)) ++summary->renamed;
    }
    if (outcome.result != FillResult::Done) {
      progress.Finish();
      status = ReportWrite(outcome, output->PathOf(file));
    }
  }
  progress.Finish();
  platform::Close(&data);
  return status;
}

// The side files, then the manifest itself.
ExitCode WriteManifestFiles(const Archive& archive, const Plan& plan, OutputFolder* output) {
  platform::CopyBuffer buffer;
  for (const SideFile& side : SideFilesOf(archive)) {
    const std::string& source = side.fromIndex ? archive.indexPath : archive.dataPath;
    platform::File file;
    platform::ErrorCode error = platform::OpenForReading(source, &file);
    if (error != platform::DONE) {
      PrintError("cannot open " + Quoted(source) + ": " + platform::DescribeError(error));
      return EXIT_ERROR;
    }
    const std::string name = ManifestFileName(archive, side.file);
    const WriteOutcome outcome = output->Write(
        name, CopyFiller(file, source, side.offset, side.size, &buffer, [](std::uint64_t) {}));
    platform::Close(&file);
    if (outcome.result != FillResult::Done) return ReportWrite(outcome, output->PathOf(name));
  }
  if (platform::Interrupted()) {
    PrintError("interrupted; no manifest written");
    return EXIT_INTERRUPTED;
  }
  const std::string name = ManifestFileName(archive, MANIFEST);
  const WriteOutcome outcome = output->Write(name, ManifestFiller(archive, plan.marks));
  return outcome.result == FillResult::Done ? EXIT_OK : ReportWrite(outcome, output->PathOf(name));
}

}  // namespace

int RunExtract(const ExtractOptions& options) {
  platform::WatchInterrupt();
  const Archive archive = OpenArchive(options.index);
  if (RefuseBrokenArchive(archive)) return EXIT_ERROR;

  ExitCode status = EXIT_OK;
  const Selection selection = options.entries.empty() ? SelectEntries(archive, options.patterns)
                                                      : ChooseEntries(archive, options.entries);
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
  Plan plan;
  if (!PlanEntries(archive, selection, output, options.existing, &plan) ||
      !PlanManifest(archive, output, options.existing, !options.noManifest, &plan)) {
    return EXIT_ERROR;
  }
  if (RefuseArchiveTargets(archive, plan, output, plan.manifest)) return EXIT_ERROR;
  const RoomCheck room = CheckRoom(output.Folder(), SizesToWrite(archive, plan));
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
  // Two runs rewriting one file at once would leave it a mix of both.
  if (!platform::HoldFolder(output.Folder())) {
    PrintError("another zarv is writing into " +
               Quoted(output.Folder().empty() ? "." : output.Folder()) + "; nothing written");
    return EXIT_ERROR;
  }

  status = Worse(status, ReportWarnings(archive, plan, output, !options.noManifest));
  ExtractSummary ignored;
  ExtractSummary* summary = options.summary ? options.summary : &ignored;
  *summary = ExtractSummary();
  for (EntryFate fate : plan.fates) summary->skipped += fate == EntryFate::KeptExisting ? 1 : 0;
  const ExitCode written = WriteEntries(archive, plan, &output, options.quiet, summary);
  if (written != EXIT_OK) return written;
  if (plan.manifest) {
    const ExitCode manifest = WriteManifestFiles(archive, plan, &output);
    if (manifest != EXIT_OK) return manifest;
  }
  return status;
}

CommandRun DefineExtract(CLI::App* command) {
  command->description("write the entries (all, or those matching a PATTERN) into a folder");
  auto options = std::make_shared<ExtractOptions>();
  command->add_option("ARCHIVE.HED", options->index, "the archive's index file")->required();
  command->add_option("PATTERN", options->patterns,
                      "entry names to take: * any characters, ? one, ignoring case");
  command->add_option("-o,--output", options->folder,
                      "the output folder (default: the current one)");
  const std::map<std::string, Existing> modes = {
      {"replace", Existing::Replace}, {"skip", Existing::Skip}, {"stop", Existing::Stop}};
  command
      ->add_option("--existing", options->existing,
                   "a file that exists: replace it (default), skip it, or stop before writing")
      ->transform(CLI::CheckedTransformer(modes, CLI::ignore_case));
  command->add_flag("--strict", options->strict,
                    "refuse any selected entry whose file name would differ from its name");
  command->add_flag("--no-manifest", options->noManifest, "write no manifest and no side files");
  command->add_flag("-q,--quiet", options->quiet, "no progress display");
  return [options] { return RunExtract(*options); };
}

}  // namespace zarv
