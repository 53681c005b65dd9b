/*
 * Streams the pieces of a planned archive into two temporary files and then swaps them in as a
 * pair. WriteArchive fills and closes the data file first and the index second, and touches the
 * target names only after both succeeded. The bytes pass through a Sink, which holds small pieces
 * back until Drain, so a successful fill has to end with one. PutInPlace renames the data file
 * before the index, while KeptAside holds the old data file under a second name in case the index
 * cannot follow. Interrupts are looked for up to the moment before the renames.
 */
#include "ArchiveWriter.h"

#include <cstring>

#include "Console.h"
#include "Messages.h"
#include "OutputFolder.h"
#include "Paths.h"
#include "PendingFile.h"
#include "Platform.h"
#include "Progress.h"

namespace zarv {

namespace {

// What goes into one new file. Small files are gathered in one buffer, so
// many of them cost one write for each buffer-full; a large one goes through
// the system's own copy.
class Sink {
 public:
  Sink(platform::File to, Progress* progress, bool followLinks)
      : to_(to), progress_(progress), buffer_(BUFFER), followLinks_(followLinks) {}

  // Bytes that would overflow the buffer first push out what is gathered, which keeps the file in
  // order. A block larger than the whole buffer is then written directly; the buffer is empty by
  // that time.
  FillResult Put(const void* bytes, std::size_t count, std::string* reason) {
    if (used_ + count > buffer_.size() && Drain(reason) != FillResult::Done)
      return FillResult::WriteFailed;
    if (count > buffer_.size()) return Written(platform::Disk().write(to_, bytes, count), reason);
    std::memcpy(buffer_.data() + used_, bytes, count);
    used_ += count;
    return FillResult::Done;
  }

  // The first size bytes of the file at path.
  FillResult Append(const std::string& path, std::uint64_t size, std::string* reason) {
    platform::OwnedFile from;
    const platform::ErrorCode error = platform::OpenForReading(path, from.Receive(), followLinks_);
    if (error != platform::DONE) {
      *reason = "cannot open " + Quoted(path) + ": " + platform::DescribeError(error);
      return FillResult::ReadFailed;
    }
    // A file of exactly 16 KiB is still gathered. The bound also means the cast to size_t loses
    // nothing.
    return size <= SMALL ? Gather(from.Get(), path, static_cast<std::size_t>(size), reason)
                         : CopyLarge(from.Get(), path, size, reason);
  }

  // The buffer counts as empty even after a failed write: the bytes are not tried again, as a
  // failure ends the whole fill.
  FillResult Drain(std::string* reason) {
    const platform::ErrorCode error = platform::Disk().write(to_, buffer_.data(), used_);
    used_ = 0;
    return Written(error, reason);
  }

 private:
  static constexpr std::size_t BUFFER = 1u << 20;
  // Must not exceed BUFFER, since Gather expects any small file to fit once the buffer is drained.
  // At these sizes 64 files of 16 KiB fill the buffer exactly and the next one causes the write.
  static constexpr std::size_t SMALL = 16u << 10;

  static FillResult Written(platform::ErrorCode error, std::string* reason) {
    if (error == platform::DONE) return FillResult::Done;
    *reason = platform::DescribeError(error);
    return FillResult::WriteFailed;
  }

  // Reads straight into the free end of the buffer and advances used_ only after a full read. A
  // file now shorter than planned is a failure, because the index was built from the planned sizes
  // before the copying began; of a file that has grown, only the planned bytes are taken.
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
    // The copy writes to the file directly, so the bytes gathered before it must go out first.
    if (Drain(reason) != FillResult::Done) return FillResult::WriteFailed;
    // The filler keeps references to the path and to the progress callback, which is a temporary
    // here. It has to be run within this same expression and not stored for later.
    return CopyFiller(from, path, 0, size, &copy_,
                      [this](std::uint64_t bytes) { progress_->AddBytes(bytes); })(to_, reason);
  }

  platform::File to_;
  Progress* progress_;
  std::vector<unsigned char> buffer_;
  // Bytes at the start of buffer_ not yet written; never more than its size.
  std::size_t used_ = 0;
  platform::CopyBuffer copy_;
  bool followLinks_;
};

// Writes dataBefore, the entries in the plan's order and dataAfter end to end, with nothing added
// between them. The first failure stops the rest.
FillResult FillData(const PackPlan& plan, Progress* progress, platform::File to,
                    std::string* reason) {
  Sink sink(to, progress, plan.followLinks);
  FillResult result = FillResult::Done;
  if (plan.dataBefore) result = sink.Append(plan.dataBefore->path, plan.dataBefore->size, reason);
  const std::string folder = JoinPath(plan.folder, "");  // with its separator
  std::string path;
  for (std::size_t k = 0; k < plan.entries.size() && result == FillResult::Done; ++k) {
    // Gather does not look for an interrupt, so a run of small files is checked here; a large file
    // is also checked between its pieces by CopyFiller.
    if (platform::Interrupted()) return FillResult::Interrupted;
    const PackedEntry& entry = plan.entries[k];
    path.assign(folder).append(plan.files.Get(entry.file));
    result = sink.Append(path, entry.size, reason);
    progress->EntryDone();
  }
  if (plan.dataAfter && result == FillResult::Done) {
    result = sink.Append(plan.dataAfter->path, plan.dataAfter->size, reason);
  }
  // Without this last drain, whatever is still in the buffer, up to 1 MiB, would be missing from
  // the file.
  return result == FillResult::Done ? sink.Drain(reason) : result;
}

FillResult FillIndex(const PackPlan& plan, const std::vector<std::uint8_t>& index,
                     Progress* progress, platform::File to, std::string* reason) {
  Sink sink(to, progress, plan.followLinks);
  FillResult result = sink.Put(index.data(), index.size(), reason);
  if (plan.indexTrailer && result == FillResult::Done) {
    result = sink.Append(plan.indexTrailer->path, plan.indexTrailer->size, reason);
  }
  return result == FillResult::Done ? sink.Drain(reason) : result;
}

// Flushed and closed; a failure of either is the file's write failure.
FillResult Finish(PendingFile* file, FillResult result, std::string* reason) {
  const platform::ErrorCode error = file->Finish(result == FillResult::Done);
  // An earlier failure keeps its own result and reason; an error in finishing counts only when the
  // filling had succeeded.
  if (result == FillResult::Done && error != platform::DONE) {
    *reason = platform::DescribeError(error);
    return FillResult::WriteFailed;
  }
  return result;
}

// The old data file kept under a second name while the new pair takes its
// place; put back when it goes, unless dropped.
class KeptAside {
 public:
  // Does nothing after PutBack or Drop, as both clear target_.
  ~KeptAside() { PutBack(); }
  // A link is tried first because the old file then keeps its own name until the new one replaces
  // it.
  platform::ErrorCode Keep(const std::string& target, const std::string& folder,
                           std::uint32_t* counter) {
    platform::ErrorCode error = MakeTemporaryName(
        folder, counter, &aside_,
        [&target](const std::string& path) { return platform::Disk().linkFile(target, path); });
    linked_ = error == platform::DONE;
    // A volume without links: moved aside onto a name made for it, and the
    // target's name is empty a moment.
    if (error != platform::DONE) {
      error = MakeTemporaryName(folder, counter, &aside_, [](const std::string& path) {
        platform::File file;
        const platform::ErrorCode made = platform::Disk().createNew(path, &file);
        if (made == platform::DONE) platform::Disk().close(&file);
        return made;
      });
      if (error == platform::DONE) {
        // Replaces the empty file just created, whose only purpose was to claim an unused name. If
        // the move fails, that file is removed again.
        error = platform::Disk().renameOver(target, aside_);
        if (error != platform::DONE) platform::Disk().removeFile(aside_);
      }
    }
    // Set only on success, so after a failed Keep there is nothing for PutBack or the destructor
    // to undo.
    if (error == platform::DONE) target_ = target;
    return error;
  }
  const std::string& Path() const { return aside_; }
  // Whether the old file has its name again.
  bool PutBack() {
    if (target_.empty()) return true;
    const bool back = platform::Disk().renameOver(aside_, target_) == platform::DONE;
    // Cleared even when the rename failed, so the destructor does not try again. aside_ stays as
    // it is, and Path can still tell the user where the old file lies.
    target_.clear();
    return back;
  }
  void Drop() {
    if (target_.empty()) return;
    platform::Disk().removeFile(aside_);
    target_.clear();
  }
  // The target was not replaced: a second link is then only to be dropped.
  void Untouched() {
    // Renaming one link over another of the same file does nothing under POSIX and would leave the
    // second name behind, so it is removed instead. A file that was moved is left to the
    // destructor, which gives it its name back.
    if (linked_) Drop();
  }

 private:
  std::string target_;  // empty while nothing is kept
  std::string aside_;
  bool linked_ = false;  // else moved, and the target's name is empty
};

// The new data file and index into their places, the data file first; when
// the index cannot follow, the old pair is put back as it was.
ExitCode PutInPlace(PendingFile* data, PendingFile* index, const ArchiveTargets& targets,
                    const std::string& folder, std::uint32_t* counter) {
  KeptAside old;
  const bool hadData = platform::KindOf(targets.data) != platform::PathKind::Missing;
  platform::ErrorCode error = hadData ? old.Keep(targets.data, folder, counter) : platform::DONE;
  if (error != platform::DONE) {
    PrintError("cannot keep the old " + Quoted(targets.data) + " until the new one is whole: " +
               platform::DescribeError(error) + "; nothing written");
    return EXIT_ERROR;
  }
  error = data->CommitAs(targets.data);
  if (error != platform::DONE) {
    old.Untouched();
    PrintError("cannot put the new data file in place of " + Quoted(targets.data) + ": " +
               platform::DescribeError(error) + "; nothing written");
    return EXIT_ERROR;
  }
  error = index->CommitAs(targets.index);
  if (error == platform::DONE) {
    // Only now is the old data file given up, since from here on nothing can call for it.
    old.Drop();
    return EXIT_OK;
  }
  const std::string why = "cannot put the new index in place of " + Quoted(targets.index) + ": " +
                          platform::DescribeError(error);
  // With no data file there before, going back means removing the new one, so that no data file is
  // left without an index.
  const bool back =
      hadData ? old.PutBack() : platform::Disk().removeFile(targets.data) == platform::DONE;
  if (back) {
    PrintError(why + "; nothing written");
  } else if (hadData) {
    PrintError(why + "; the data file " + Quoted(targets.data) +
               " is the new one, and the old one is kept as " + Quoted(old.Path()));
  } else {
    PrintError(why + "; the new data file " + Quoted(targets.data) + " could not be removed");
  }
  return EXIT_ERROR;
}

}  // namespace

ExitCode WriteArchive(const PackPlan& plan, const std::vector<std::uint8_t>& index,
                      const ArchiveTargets& targets, bool quiet) {
  // Both temporaries are made in the folder of the index, so that the renames stay within one
  // volume. The data target has to lie there too; Pack joins its name to this same folder.
  const std::string folder = FolderOf(targets.index);
  std::uint32_t counter = 0;
  // Both remove themselves on any way out before they are in place.
  PendingFile data;
  PendingFile indexFile;
  std::string reason;
  // The target a write failure is blamed on; it moves on to the index once the data file is
  // finished.
  std::string failed = targets.data;
  // Stays so when a temporary cannot be created, which leads past the renames to the error message
  // at the end.
  FillResult result = FillResult::WriteFailed;
  platform::ErrorCode error = data.CreateTemporary(folder, &counter);
  if (error == platform::DONE) {
    error = indexFile.CreateTemporary(folder, &counter);
    if (error != platform::DONE) failed = targets.index;
  }
  if (error != platform::DONE) {
    reason = "cannot create a file in " + Quoted(folder.empty() ? "." : folder) + ": " +
             platform::DescribeError(error);
  } else {
    Progress progress(!quiet && platform::IsTerminal(platform::Stream::Err),
                      static_cast<std::uint32_t>(plan.entries.size()), BytesToCopy(plan));
    result = Finish(&data, FillData(plan, &progress, data.Handle(), &reason), &reason);
    if (result == FillResult::Done) {
      failed = targets.index;
      result = Finish(&indexFile, FillIndex(plan, index, &progress, indexFile.Handle(), &reason),
                      &reason);
    }
    // Ends the progress display before any message is printed, whatever the result.
    progress.Finish();
    // Only a write failure lacks a file name in its reason; read failures already name the source
    // file.
    if (result == FillResult::WriteFailed)
      reason = "cannot write " + Quoted(failed) + ": " + reason;
  }
  // The last moment an interrupt still leaves everything as it was.
  if (result == FillResult::Done && platform::Interrupted()) result = FillResult::Interrupted;
  if (result == FillResult::Done) return PutInPlace(&data, &indexFile, targets, folder, &counter);
  if (result == FillResult::Interrupted) {
    PrintError("interrupted; nothing written");
    return EXIT_INTERRUPTED;
  }
  PrintError(reason + "; nothing written");
  return EXIT_ERROR;
}

}  // namespace zarv
