#include "OutputFolder.h"

#include <algorithm>
#include <utility>

#include "Messages.h"
#include "Paths.h"

namespace zarv {

OutputFolder::OutputFolder(std::string folder) : folder_(std::move(folder)) {}

OutputFolder::~OutputFolder() { platform::CloseFolder(&opened_); }

std::string OutputFolder::PathOf(const std::string& name) const { return JoinPath(folder_, name); }

bool OutputFolder::Holds(const std::string& name) const {
  return platform::KindOf(PathOf(name)) != platform::PathKind::Missing;
}

platform::ErrorCode OutputFolder::Create() const {
  return folder_.empty() ? platform::DONE : platform::MakeFolders(folder_);
}

// Exclusive creation means a file written earlier, or anything else there, is
// never taken.
platform::ErrorCode CreateTemporary(const std::string& folder, std::uint32_t* counter,
                                    platform::File* file, std::string* path) {
  for (;;) {
    *path = JoinPath(folder, ".zarv-" + std::to_string(++*counter) + ".tmp");
    const platform::ErrorCode error = platform::CreateNew(*path, file);
    if (!platform::IsAlreadyThere(error)) return error;
  }
}

platform::ErrorCode OutputFolder::Open() {
  const std::string folder = folder_.empty() ? "." : folder_;
  platform::ErrorCode error = platform::OpenFolder(folder, &opened_);
  if (error == platform::DONE) {
    error = platform::ListFolder(folder, [this](const std::string& name) { listed_.Add(name); });
  }
  if (error != platform::DONE) return error;
  byName_.resize(listed_.Size());
  for (std::uint32_t id = 0; id < listed_.Size(); ++id) byName_[id] = id;
  std::sort(byName_.begin(), byName_.end(),
            [this](std::uint32_t a, std::uint32_t b) { return listed_.Get(a) < listed_.Get(b); });
  open_ = true;
  return platform::DONE;
}

// Entries come mostly in the order of their names: searching a sorted list
// then measured faster here than a hash table's scattered probes.
bool OutputFolder::Listed(const std::string& name) const {
  const auto found = std::lower_bound(
      byName_.begin(), byName_.end(), name,
      [this](std::uint32_t id, const std::string& wanted) { return listed_.Get(id) < wanted; });
  return found != byName_.end() && listed_.Get(*found) == name;
}

WriteOutcome OutputFolder::Write(const std::string& name, const Filler& fill) {
  platform::ErrorCode error = open_ ? platform::DONE : Open();
  if (error != platform::DONE) {
    return {FillResult::WriteFailed, "cannot open the folder " +
                                         Quoted(folder_.empty() ? "." : folder_) + ": " +
                                         platform::DescribeError(error)};
  }
  std::string temporary;
  platform::File file;
  // Whatever the listing said, the name is taken as it is now.
  bool rewriting = Listed(name) && platform::OpenPlainFileToRewriteIn(opened_, name, &file);
  error = rewriting ? platform::DONE : platform::CreateNewIn(opened_, name, &file);
  const bool there = platform::IsAlreadyThere(error);
  rewriting = rewriting || (there && platform::OpenPlainFileToRewriteIn(opened_, name, &file));
  const bool replacing = there && !rewriting;
  if (rewriting) error = platform::DONE;
  if (replacing) error = CreateTemporary(folder_, &temporaries_, &file, &temporary);
  // Where the bytes go: the target itself, or the file renamed over it. A
  // path is made only where a failure or a rename needs it: making one for
  // every entry would cost as much as a small entry's copy.
  const auto written = [&] { return replacing ? temporary : PathOf(name); };
  if (error != platform::DONE) {
    return {FillResult::WriteFailed,
            "cannot create " + Quoted(written()) + ": " + platform::DescribeError(error)};
  }

  WriteOutcome outcome;
  std::string reason;
  try {
    outcome.result = fill(file, &reason);
  } catch (...) {
    // Out of memory half-way through: the file is just as incomplete.
    platform::Close(&file);
    platform::RemoveFile(written());
    throw;
  }
  if (outcome.result == FillResult::Done && platform::Removed(file)) {
    outcome.result = FillResult::WriteFailed;
    reason = "removed by another program while it was written";
  }
  outcome.message = outcome.result == FillResult::WriteFailed
                        ? "cannot write " + Quoted(PathOf(name)) + ": " + reason
                        : reason;
  error = platform::Close(&file);
  if (outcome.result == FillResult::Done && error != platform::DONE) {
    outcome = {FillResult::WriteFailed,
               "cannot write " + Quoted(PathOf(name)) + ": " + platform::DescribeError(error)};
  }
  if (outcome.result == FillResult::Done && replacing) {
    error = platform::RenameOver(temporary, PathOf(name));
    if (error != platform::DONE) {
      outcome = {FillResult::WriteFailed,
                 "cannot replace " + Quoted(PathOf(name)) + ": " + platform::DescribeError(error)};
    }
  }
  if (outcome.result != FillResult::Done) platform::RemoveFile(written());
  return outcome;
}

Filler CopyFiller(platform::File source, const std::string& sourcePath, std::uint64_t offset,
                  std::uint64_t count, platform::CopyBuffer* buffer,
                  const std::function<void(std::uint64_t)>& progress) {
  return [source, &sourcePath, offset, count, buffer, &progress](platform::File file,
                                                                 std::string* reason) {
    std::uint64_t done = 0;
    while (done < count) {
      if (platform::Interrupted()) return FillResult::Interrupted;
      std::uint64_t copied = 0;
      bool readFailed = false;
      const platform::ErrorCode error = platform::CopyPiece(
          source, offset + done, file, count - done, buffer, &copied, &readFailed);
      if (error != platform::DONE) {
        *reason = readFailed
                      ? "cannot read " + Quoted(sourcePath) + ": " + platform::DescribeError(error)
                      : platform::DescribeError(error);
        return readFailed ? FillResult::ReadFailed : FillResult::WriteFailed;
      }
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

ReadAhead::ReadAhead(platform::File source, const std::string& sourcePath)
    : source_(source), sourcePath_(sourcePath) {}

Filler ReadAhead::Piece(std::uint64_t offset, std::uint64_t count,
                        const std::function<void(std::uint64_t)>& progress) {
  return [this, offset, count, &progress](platform::File file, std::string* reason) {
    const FillResult result = Fill(offset, count, file, reason);
    if (result == FillResult::Done && count > 0) progress(count);
    return result;
  };
}

FillResult ReadAhead::Fill(std::uint64_t offset, std::uint64_t count, platform::File file,
                           std::string* reason) {
  if (count == 0) return FillResult::Done;
  if (platform::Interrupted()) return FillResult::Interrupted;
  if (offset < start_ || offset + count > start_ + length_) {
    if (buffer_.bytes.empty()) platform::SizeBuffer(&buffer_.bytes, platform::COPY_BUFFER_SIZE);
    start_ = offset;
    const platform::ErrorCode error =
        platform::ReadAt(source_, offset, buffer_.bytes.data(), buffer_.bytes.size(), &length_);
    if (error != platform::DONE) {
      length_ = 0;
      *reason = "cannot read " + Quoted(sourcePath_) + ": " + platform::DescribeError(error);
      return FillResult::ReadFailed;
    }
    if (length_ < count) {
      *reason = Quoted(sourcePath_) + " ends before byte " + std::to_string(offset + count);
      return FillResult::ReadFailed;
    }
  }
  const platform::ErrorCode error = platform::Write(file, buffer_.bytes.data() + (offset - start_),
                                                    static_cast<std::size_t>(count));
  if (error == platform::DONE) return FillResult::Done;
  *reason = platform::DescribeError(error);
  return FillResult::WriteFailed;
}

}  // namespace zarv
