/*
 * Writes files into one folder and removes those that were not finished. Write decides how to open
 * the target, lets a Filler put the bytes in, closes the file, and only then renames a temporary
 * over the target or removes what failed. CopyFiller makes a Filler that copies a range of another
 * file. A Filler's result and *reason become the WriteOutcome.
 */
#include "OutputFolder.h"

#include <utility>

#include "Messages.h"
#include "Paths.h"

OutputFolder::OutputFolder(std::string folder) : folder_(std::move(folder)) {}

std::string OutputFolder::PathOf(const std::string& name) const {
  return JoinPath(folder_, name);
}

bool OutputFolder::Holds(const std::string& name) const {
  return platform::KindOf(PathOf(name)) != platform::PathKind::Missing;
}

// An empty folder_ stands for the current folder, so there is nothing to make.
platform::ErrorCode OutputFolder::Create() const {
  return folder_.empty() ? platform::DONE : platform::MakeFolders(folder_);
}

// Exclusive creation means a file written earlier, or anything else there, is
// never taken.
platform::ErrorCode CreateTemporary(const std::string& folder, std::uint32_t* counter,
                                    platform::File* file, std::string* path) {
  // The counter rises before each try, so a taken name is not tried twice; any other error ends
  // the loop. From 0, with .zarv-1.tmp already there, the file becomes .zarv-2.tmp.
  for (;;) {
    *path = JoinPath(folder, ".zarv-" + std::to_string(++*counter) + ".tmp");
    const platform::ErrorCode error = platform::CreateNew(*path, file);
    if (!platform::IsAlreadyThere(error)) return error;
  }
}

// When rewriting, written is the target itself, so a failure removes the file that was there. When
// replacing, it is a temporary, and the target is left alone until RenameOver.
WriteOutcome OutputFolder::Write(const std::string& name, const Filler& fill) {
  const std::string target = PathOf(name);
  std::string written = target;
  platform::File file;
  platform::ErrorCode error = platform::CreateNew(target, &file);
  const bool there = platform::IsAlreadyThere(error);
  const bool rewriting = there && platform::OpenPlainFileToRewrite(target, &file);
  const bool replacing = there && !rewriting;
  if (rewriting) error = platform::DONE;
  if (replacing) error = CreateTemporary(folder_, &temporaries_, &file, &written);
  if (error != platform::DONE) {
    return {FillResult::WriteFailed,
            "cannot create " + Quoted(written) + ": " + platform::DescribeError(error)};
  }

  WriteOutcome outcome;
  std::string reason;
  try {
    outcome.result = fill(file, &reason);
  } catch (...) {
    // Out of memory half-way through: the file is just as incomplete.
    platform::Close(&file);
    platform::RemoveFile(written);
    throw;
  }
  // Asked before Close, while the handle is still open.
  if (outcome.result == FillResult::Done && platform::Removed(file)) {
    outcome.result = FillResult::WriteFailed;
    reason = "removed by another program while it was written";
  }
  outcome.message = outcome.result == FillResult::WriteFailed
                        ? "cannot write " + Quoted(target) + ": " + reason
                        : reason;
  // Closing can bring out a late write error. It counts only after a fill that was Done, so an
  // earlier failure keeps its own message.
  error = platform::Close(&file);
  if (outcome.result == FillResult::Done && error != platform::DONE) {
    outcome = {FillResult::WriteFailed,
               "cannot write " + Quoted(target) + ": " + platform::DescribeError(error)};
  }
  if (outcome.result == FillResult::Done && replacing) {
    error = platform::RenameOver(written, target);
    if (error != platform::DONE) {
      outcome = {FillResult::WriteFailed,
                 "cannot replace " + Quoted(target) + ": " + platform::DescribeError(error)};
    }
  }
  if (outcome.result != FillResult::Done) platform::RemoveFile(written);
  return outcome;
}

Filler CopyFiller(platform::File source, const std::string& sourcePath, std::uint64_t offset,
                  std::uint64_t count, platform::CopyBuffer* buffer,
                  const std::function<void(std::uint64_t)>& progress) {
  // The path, range and progress are copied into the Filler, but buffer only as a pointer: it must
  // outlive the Filler, and source must stay open.
  return [=](platform::File file, std::string* reason) {
    std::uint64_t done = 0;
    while (done < count) {
      if (platform::Interrupted()) return FillResult::Interrupted;
      std::uint64_t copied = 0;
      bool readFailed = false;
      const platform::ErrorCode error =
          platform::CopyPiece(source, offset + done, file, count - done, buffer, &copied,
                              &readFailed);
      if (error != platform::DONE) {
        *reason = readFailed ? "cannot read " + Quoted(sourcePath) + ": " +
                                   platform::DescribeError(error)
                             : platform::DescribeError(error);
        return readFailed ? FillResult::ReadFailed : FillResult::WriteFailed;
      }
      // No error and no bytes means the source has ended; without this check the loop would not
      // finish. With offset 100, count 50 and a source of 120 bytes, 20 bytes are copied and the
      // message names byte 150.
      if (copied == 0) {
        *reason = Quoted(sourcePath) + " ends before byte " + std::to_string(offset + count);
        return FillResult::ReadFailed;
      }
      done += copied;
      progress(copied);
    }
    return FillResult::Done;
  };
}
