/*
 * Builds the data file and the index as temporaries in the index's folder and renames them over
 * their targets once both are filled, flushed and closed. FillData and FillIndex send file
 * contents through one Copier, which reuses its buffer and reports to Progress. Each step hands
 * back a FillResult and, on a write failure, text in reason; WriteArchive goes on only while the
 * result is Done. Failures and interrupts meet in one ending that removes the temporaries and
 * picks the exit code.
 */
#include "ArchiveWriter.h"

#include "Console.h"
#include "Messages.h"
#include "OutputFolder.h"
#include "Paths.h"
#include "Progress.h"
#include "platform/Platform.h"

namespace {

struct Temporary {
  platform::File file;
  std::string path;
};

class Copier {
 public:
  Copier(Progress* progress) : progress_(progress) {}

  // The whole of path's first size bytes to the end of to.
  FillResult Copy(const std::string& path, std::uint64_t size, platform::File to, std::string* reason) {
    platform::File from;
    const platform::ErrorCode error = platform::OpenForReading(path, &from);
    if (error != platform::DONE) {
      *reason = "cannot open " + Quoted(path) + ": " + platform::DescribeError(error);
      return FillResult::ReadFailed;
    }
    // CopyFiller returns a function, called here at once with the target and reason. The source is
    // closed whatever the result.
    const FillResult result =
        CopyFiller(from, path, 0, size, &buffer_, [this](std::uint64_t bytes) { progress_->AddBytes(bytes); })(
            to, reason);
    platform::Close(&from);
    return result;
  }

 private:
  Progress* progress_;
  platform::CopyBuffer buffer_;
};

FillResult FillData(const PackPlan& plan, Copier* copier, Progress* progress, platform::File to,
                    std::string* reason) {
  FillResult result = FillResult::Done;
  // The order is the data file's layout: leading bytes, entries, trailing bytes. The first result
  // that is not Done stops the rest and is returned.
  if (plan.dataBefore) result = copier->Copy(plan.dataBefore->path, plan.dataBefore->size, to, reason);
  for (std::size_t k = 0; k < plan.entries.size() && result == FillResult::Done; ++k) {
    // Asked before each entry, so an interrupt need not wait for the last one.
    if (platform::Interrupted()) return FillResult::Interrupted;
    const PackedEntry& entry = plan.entries[k];
    result = copier->Copy(JoinPath(plan.folder, std::string(plan.files.Get(entry.file))), entry.size,
                          to, reason);
    progress->EntryDone();
  }
  if (plan.dataAfter && result == FillResult::Done) {
    result = copier->Copy(plan.dataAfter->path, plan.dataAfter->size, to, reason);
  }
  return result;
}

FillResult FillIndex(const PackPlan& plan, const std::vector<std::uint8_t>& index, Copier* copier,
                     platform::File to, std::string* reason) {
  // On failure reason gets only the system's text; WriteArchive puts the target's path in front of
  // it.
  const platform::ErrorCode error = platform::Write(to, index.data(), index.size());
  if (error != platform::DONE) {
    *reason = platform::DescribeError(error);
    return FillResult::WriteFailed;
  }
  if (!plan.indexTrailer) return FillResult::Done;
  return copier->Copy(plan.indexTrailer->path, plan.indexTrailer->size, to, reason);
}

// Flushed and closed; a failure of either is the file's write failure.
FillResult Finish(Temporary* temporary, FillResult result, std::string* reason) {
  platform::ErrorCode error = platform::DONE;
  if (result == FillResult::Done) error = platform::Flush(temporary->file);
  // Closed even after a failed fill, whose result and reason then pass through unchanged. When
  // flush and close both fail, the flush error is the one told.
  const platform::ErrorCode closed = platform::Close(&temporary->file);
  if (error == platform::DONE) error = closed;
  if (result == FillResult::Done && error != platform::DONE) {
    *reason = platform::DescribeError(error);
    return FillResult::WriteFailed;
  }
  return result;
}

}  // namespace

ExitCode WriteArchive(const PackPlan& plan, const std::vector<std::uint8_t>& index,
                      const ArchiveTargets& targets, bool quiet) {
  const std::string folder = FolderOf(targets.index);
  std::uint32_t counter = 0;
  Temporary data;
  Temporary indexFile;
  std::string reason;
  // The target that a write failure is blamed on; it moves to the index once the data file is
  // finished.
  std::string failed = targets.data;
  FillResult result = FillResult::WriteFailed;
  platform::ErrorCode error = CreateTemporary(folder, &counter, &data.file, &data.path);
  if (error == platform::DONE) {
    error = CreateTemporary(folder, &counter, &indexFile.file, &indexFile.path);
    if (error != platform::DONE) failed = targets.index;
  }
  if (error != platform::DONE) {
    reason = "cannot create a file in " + Quoted(folder.empty() ? "." : folder) + ": " +
             platform::DescribeError(error);
  } else {
    // The display is off when quiet is set or standard error is not a terminal, such as a log
    // file.
    Progress progress(!quiet && platform::IsTerminal(platform::Stream::Err),
                      static_cast<std::uint32_t>(plan.entries.size()), BytesToCopy(plan));
    Copier copier(&progress);
    result = Finish(&data, FillData(plan, &copier, &progress, data.file, &reason), &reason);
    if (result == FillResult::Done) {
      failed = targets.index;
      result = Finish(&indexFile, FillIndex(plan, index, &copier, indexFile.file, &reason), &reason);
    }
    progress.Finish();
    // Only write failures need a path added here; a source that cannot be opened is already named
    // by Copy.
    if (result == FillResult::WriteFailed) reason = "cannot write " + Quoted(failed) + ": " + reason;
  }
  // The last moment an interrupt still leaves everything as it was.
  if (result == FillResult::Done && platform::Interrupted()) result = FillResult::Interrupted;
  if (result == FillResult::Done) {
    error = platform::RenameOver(data.path, targets.data);
    if (error == platform::DONE) error = platform::RenameOver(indexFile.path, targets.index);
    if (error != platform::DONE) {
      result = FillResult::WriteFailed;
      reason = "cannot put the new archive in place of " + Quoted(targets.index) + ": " +
               platform::DescribeError(error);
    }
  }
  if (result == FillResult::Done) return EXIT_OK;

  platform::Close(&data.file);
  platform::Close(&indexFile.file);
  if (!data.path.empty()) platform::RemoveFile(data.path);
  // When creating the first temporary fails, this path is still empty, as the second call was
  // never made.
  if (!indexFile.path.empty()) platform::RemoveFile(indexFile.path);
  if (result == FillResult::Interrupted) {
    PrintError("interrupted; nothing written");
    return EXIT_INTERRUPTED;
  }
  PrintError(reason + "; nothing written");
  return EXIT_ERROR;
}
