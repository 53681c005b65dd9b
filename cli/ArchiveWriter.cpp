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

// Copies files to the end of one file. Small ones are gathered in the buffer
// and written together, since a write of its own would cost each more than
// its copy; larger ones go straight across, by the kernel where it can.
class Copier {
 public:
  Copier(Progress* progress, platform::File to) : progress_(progress), to_(to) {}

  FillResult CopyIn(const platform::Folder& folder, const std::string& name, std::uint64_t size,
                    std::string* reason) {
    platform::File from;
    const platform::ErrorCode error = platform::OpenInFolder(folder, name, &from);
    return Copy(from, error, Source{&folder, name}, size, reason);
  }

  FillResult Copy(const std::string& path, std::uint64_t size, std::string* reason) {
    platform::File from;
    const platform::ErrorCode error = platform::OpenForReading(path, &from);
    return Copy(from, error, Source{nullptr, path}, size, reason);
  }

  // Writes what is gathered; the copy is whole only after this.
  FillResult Flush(std::string* reason) {
    const platform::ErrorCode error = platform::Write(to_, buffer_.bytes.data(), gathered_);
    gathered_ = 0;
    if (error == platform::DONE) return FillResult::Done;
    *reason = platform::DescribeError(error);
    return FillResult::WriteFailed;
  }

 private:
  static const std::size_t SMALL = 1u << 15;

  // Where a copy comes from; its path is made only for a message.
  struct Source {
    const platform::Folder* folder;
    const std::string& name;
    std::string Path() const { return folder == nullptr ? name : JoinPath(folder->path, name); }
  };

  FillResult Copy(platform::File from, platform::ErrorCode opened, const Source& source,
                  std::uint64_t size, std::string* reason) {
    if (opened != platform::DONE) {
      *reason = "cannot open " + Quoted(source.Path()) + ": " + platform::DescribeError(opened);
      return FillResult::ReadFailed;
    }
    const FillResult result =
        size <= SMALL ? Gather(from, source, size, reason) : Across(from, source.Path(), size, reason);
    platform::Close(&from);
    return result;
  }

  FillResult Gather(platform::File from, const Source& source, std::uint64_t size, std::string* reason) {
    if (buffer_.bytes.empty()) buffer_.bytes.resize(platform::COPY_BUFFER_SIZE);
    if (gathered_ + size > buffer_.bytes.size()) {
      const FillResult flushed = Flush(reason);
      if (flushed != FillResult::Done) return flushed;
    }
    std::size_t done = 0;
    const platform::ErrorCode error =
        platform::ReadAt(from, 0, buffer_.bytes.data() + gathered_, static_cast<std::size_t>(size), &done);
    if (error != platform::DONE || done < size) {
      *reason = error != platform::DONE
                    ? "cannot read " + Quoted(source.Path()) + ": " + platform::DescribeError(error)
                    : Quoted(source.Path()) + " ends before byte " + std::to_string(size);
      return FillResult::ReadFailed;
    }
    gathered_ += done;
    progress_->AddBytes(done);
    return FillResult::Done;
  }

  FillResult Across(platform::File from, const std::string& path, std::uint64_t size, std::string* reason) {
    const FillResult flushed = Flush(reason);
    if (flushed != FillResult::Done) return flushed;
    return CopyFiller(from, path, 0, size, &buffer_, [this](std::uint64_t bytes) { progress_->AddBytes(bytes); })(
        to_, reason);
  }

  Progress* progress_;
  platform::File to_;
  platform::CopyBuffer buffer_;
  std::size_t gathered_ = 0;
};

FillResult FillData(const PackPlan& plan, Copier* copier, Progress* progress, std::string* reason) {
  platform::Folder folder;
  const platform::ErrorCode error = platform::OpenFolder(plan.folder, &folder);
  if (error != platform::DONE) {
    *reason = "cannot read the folder " + Quoted(plan.folder) + ": " + platform::DescribeError(error);
    return FillResult::ReadFailed;
  }
  FillResult result = FillResult::Done;
  if (plan.dataBefore) result = copier->Copy(plan.dataBefore->path, plan.dataBefore->size, reason);
  for (std::size_t k = 0; k < plan.entries.size() && result == FillResult::Done; ++k) {
    if (platform::Interrupted()) {
      result = FillResult::Interrupted;
      break;
    }
    const PackedEntry& entry = plan.entries[k];
    result = copier->CopyIn(folder, std::string(plan.files.Get(entry.file)), entry.size, reason);
    progress->EntryDone();
  }
  platform::CloseFolder(&folder);
  if (plan.dataAfter && result == FillResult::Done) {
    result = copier->Copy(plan.dataAfter->path, plan.dataAfter->size, reason);
  }
  return result == FillResult::Done ? copier->Flush(reason) : result;
}

FillResult FillIndex(const PackPlan& plan, const std::vector<std::uint8_t>& index, Progress* progress,
                     platform::File to, std::string* reason) {
  const platform::ErrorCode error = platform::Write(to, index.data(), index.size());
  if (error != platform::DONE) {
    *reason = platform::DescribeError(error);
    return FillResult::WriteFailed;
  }
  if (!plan.indexTrailer) return FillResult::Done;
  Copier copier(progress, to);
  const FillResult result = copier.Copy(plan.indexTrailer->path, plan.indexTrailer->size, reason);
  return result == FillResult::Done ? copier.Flush(reason) : result;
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
    Copier copier(&progress, data.file);
    result = Finish(&data, FillData(plan, &copier, &progress, &reason), &reason);
    if (result == FillResult::Done) {
      failed = targets.index;
      result = Finish(&indexFile, FillIndex(plan, index, &progress, indexFile.file, &reason), &reason);
    }
    progress.Finish();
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
  if (!indexFile.path.empty()) platform::RemoveFile(indexFile.path);
  if (result == FillResult::Interrupted) {
    PrintError("interrupted; nothing written");
    return EXIT_INTERRUPTED;
  }
  PrintError(reason + "; nothing written");
  return EXIT_ERROR;
}
