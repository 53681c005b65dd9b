#include "ArchiveWriter.h"

#include <cstring>

#include "Console.h"
#include "Messages.h"
#include "OutputFolder.h"
#include "Paths.h"
#include "Platform.h"
#include "Progress.h"

namespace zarv {

namespace {

struct Temporary {
  platform::File file;
  std::string path;
};

// What goes into one new file. Small files are gathered in one buffer, so
// many of them cost one write for each buffer-full; a large one goes through
// the system's own copy.
class Sink {
 public:
  Sink(platform::File to, Progress* progress) : to_(to), progress_(progress), buffer_(BUFFER) {}

  FillResult Put(const void* bytes, std::size_t count, std::string* reason) {
    if (used_ + count > buffer_.size() && Drain(reason) != FillResult::Done)
      return FillResult::WriteFailed;
    if (count > buffer_.size()) return Written(platform::Write(to_, bytes, count), reason);
    std::memcpy(buffer_.data() + used_, bytes, count);
    used_ += count;
    return FillResult::Done;
  }

  // The first size bytes of the file at path.
  FillResult Append(const std::string& path, std::uint64_t size, std::string* reason) {
    platform::File from;
    const platform::ErrorCode error = platform::OpenForReading(path, &from);
    if (error != platform::DONE) {
      *reason = "cannot open " + Quoted(path) + ": " + platform::DescribeError(error);
      return FillResult::ReadFailed;
    }
    const FillResult result = size <= SMALL
                                  ? Gather(from, path, static_cast<std::size_t>(size), reason)
                                  : CopyLarge(from, path, size, reason);
    platform::Close(&from);
    return result;
  }

  FillResult Drain(std::string* reason) {
    const platform::ErrorCode error = platform::Write(to_, buffer_.data(), used_);
    used_ = 0;
    return Written(error, reason);
  }

 private:
  static constexpr std::size_t BUFFER = 1u << 20;
  static constexpr std::size_t SMALL = 16u << 10;

  static FillResult Written(platform::ErrorCode error, std::string* reason) {
    if (error == platform::DONE) return FillResult::Done;
    *reason = platform::DescribeError(error);
    return FillResult::WriteFailed;
  }

  FillResult Gather(platform::File from, const std::string& path, std::size_t size,
                    std::string* reason) {
    if (used_ + size > buffer_.size() && Drain(reason) != FillResult::Done)
      return FillResult::WriteFailed;
    std::size_t done = 0;
    const platform::ErrorCode error =
        platform::ReadAt(from, 0, buffer_.data() + used_, size, &done);
    if (error != platform::DONE || done < size) {
      *reason = error != platform::DONE
                    ? "cannot read " + Quoted(path) + ": " + platform::DescribeError(error)
                    : Quoted(path) + " ends before byte " + std::to_string(size);
      return FillResult::ReadFailed;
    }
    used_ += size;
    progress_->AddBytes(size);
    return FillResult::Done;
  }

  FillResult CopyLarge(platform::File from, const std::string& path, std::uint64_t size,
                       std::string* reason) {
    if (Drain(reason) != FillResult::Done) return FillResult::WriteFailed;
    return CopyFiller(from, path, 0, size, &copy_,
                      [this](std::uint64_t bytes) { progress_->AddBytes(bytes); })(to_, reason);
  }

  platform::File to_;
  Progress* progress_;
  std::vector<unsigned char> buffer_;
  std::size_t used_ = 0;
  platform::CopyBuffer copy_;
};

FillResult FillData(const PackPlan& plan, Progress* progress, platform::File to,
                    std::string* reason) {
  Sink sink(to, progress);
  FillResult result = FillResult::Done;
  if (plan.dataBefore) result = sink.Append(plan.dataBefore->path, plan.dataBefore->size, reason);
  const std::string folder = JoinPath(plan.folder, "");  // with its separator
  std::string path;
  for (std::size_t k = 0; k < plan.entries.size() && result == FillResult::Done; ++k) {
    if (platform::Interrupted()) return FillResult::Interrupted;
    const PackedEntry& entry = plan.entries[k];
    path.assign(folder).append(plan.files.Get(entry.file));
    result = sink.Append(path, entry.size, reason);
    progress->EntryDone();
  }
  if (plan.dataAfter && result == FillResult::Done) {
    result = sink.Append(plan.dataAfter->path, plan.dataAfter->size, reason);
  }
  return result == FillResult::Done ? sink.Drain(reason) : result;
}

FillResult FillIndex(const PackPlan& plan, const std::vector<std::uint8_t>& index,
                     Progress* progress, platform::File to, std::string* reason) {
  Sink sink(to, progress);
  FillResult result = sink.Put(index.data(), index.size(), reason);
  if (plan.indexTrailer && result == FillResult::Done) {
    result = sink.Append(plan.indexTrailer->path, plan.indexTrailer->size, reason);
  }
  return result == FillResult::Done ? sink.Drain(reason) : result;
}

// Flushed and closed; a failure of either is the file's write failure.
FillResult Finish(Temporary* temporary, FillResult result, std::string* reason) {
  platform::ErrorCode error = platform::DONE;
  if (result == FillResult::Done) error = platform::Flush(temporary->file);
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
    Progress progress(!quiet && platform::IsTerminal(platform::Stream::Err),
                      static_cast<std::uint32_t>(plan.entries.size()), BytesToCopy(plan));
    result = Finish(&data, FillData(plan, &progress, data.file, &reason), &reason);
    if (result == FillResult::Done) {
      failed = targets.index;
      result =
          Finish(&indexFile, FillIndex(plan, index, &progress, indexFile.file, &reason), &reason);
    }
    progress.Finish();
    if (result == FillResult::WriteFailed)
      reason = "cannot write " + Quoted(failed) + ": " + reason;
  }
  // The last moment an interrupt still leaves everything as it was.
  if (result == FillResult::Done && platform::Interrupted()) result = FillResult::Interrupted;
  if (result == FillResult::Done) {
    error = platform::RenameOver(data.path, targets.data);
    if (error != platform::DONE) {
      result = FillResult::WriteFailed;
      reason = "cannot put the new data file in place of " + Quoted(targets.data) + ": " +
               platform::DescribeError(error);
    }
  }
  if (result == FillResult::Done) {
    data.path.clear();
    error = platform::RenameOver(indexFile.path, targets.index);
    if (error == platform::DONE) return EXIT_OK;
    // Two renames cannot be one step: say what the first one already did.
    platform::Close(&indexFile.file);
    platform::RemoveFile(indexFile.path);
    PrintError("cannot put the new index in place of " + Quoted(targets.index) + ": " +
               platform::DescribeError(error) + "; the data file " + Quoted(targets.data) +
               " is the new one already");
    return EXIT_ERROR;
  }

  platform::Close(&data.file);
  platform::Close(&indexFile.file);
  if (!data.path.empty()) platform::RemoveFile(data.path);
  if (!indexFile.path.empty()) platform::RemoveFile(indexFile.path);
  if (result == FillResult::Interrupted) {
    PrintError("interrupted; nothing written");
    return EXIT_INTERRUPTED;
  }
  PrintError(reason + "; nothing written");
  return EXIT_ERROR;
}

}  // namespace zarv
