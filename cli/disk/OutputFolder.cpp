#include "OutputFolder.h"

#include <algorithm>
#include <utility>

#include "Messages.h"
#include "Paths.h"
#include "PendingFile.h"

namespace zarv {

OutputFolder::OutputFolder(std::string folder) : folder_(std::move(folder)) {}

OutputFolder::~OutputFolder() { platform::CloseFolder(&opened_); }

std::string OutputFolder::PathOf(std::string_view name) const {
  return JoinPath(folder_, std::string(name));
}

bool OutputFolder::Holds(std::string_view name) const {
  return platform::KindOf(PathOf(name)) != platform::PathKind::Missing;
}

platform::ErrorCode OutputFolder::Create() const {
  return folder_.empty() ? platform::DONE : platform::MakeFolders(folder_);
}

platform::ErrorCode OutputFolder::FindSpared(
    const std::vector<std::uint64_t>& sizes,
    const std::function<void(const std::string& name)>& visit) {
  const std::string folder = folder_.empty() ? "." : folder_;
  if (platform::KindOf(folder) == platform::PathKind::Missing) return platform::DONE;
  return Look(sizes, visit);
}

// The one listing of the folder, which the writes then go by: under Wine a
// listing of 65,535 files costs a quarter of a second.
platform::ErrorCode OutputFolder::Look(const std::vector<std::uint64_t>& sizes,
                                       const std::function<void(const std::string& name)>& spared) {
  listed_ = NamePool();
  looked_ = false;
  const platform::ErrorCode error = platform::ListFilesThere(
      folder_.empty() ? "." : folder_, spared_, sizes, [&](const std::string& name, bool isOne) {
        listed_.Add(name);
        if (isOne) spared(name);
      });
  looked_ = error == platform::DONE;
  return error;
}

platform::ErrorCode OutputFolder::Open() {
  const std::string folder = folder_.empty() ? "." : folder_;
  platform::ErrorCode error = platform::OpenFolder(folder, &opened_);
  // A folder made since the checks, or never looked through, is listed now.
  if (error == platform::DONE && !looked_) error = Look({}, [](const std::string&) {});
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

WriteOutcome OutputFolder::Write(const std::string& name, std::uint64_t length,
                                 const Filler& fill) {
  platform::ErrorCode error = open_ ? platform::DONE : Open();
  if (error != platform::DONE) {
    return {FillResult::WriteFailed, "cannot open the folder " +
                                         Quoted(folder_.empty() ? "." : folder_) + ": " +
                                         platform::DescribeError(error)};
  }
  PendingFile pending;
  platform::File file;
  // Only a name listed as a regular file is opened in place; the open file
  // itself then says whether it is still one. Anything else found there (a
  // link, a FIFO, a file of several names, one made since the listing) is
  // replaced whole by a new file, never opened.
  const bool rewriting =
      Listed(name) && platform::OpenPlainFileToRewriteIn(opened_, name, length, &file, spared_);
  error = rewriting ? platform::DONE : platform::CreateNewIn(opened_, name, &file);
  const bool replacing = !rewriting && platform::IsAlreadyThere(error);
  if (replacing) {
    // Rare (a link, a file of several names): a look at what the name holds
    // costs little here, and keeps a spared file from losing its name.
    platform::FileId id;
    const bool known =
        !spared_.empty() && platform::IdentityOfPath(PathOf(name), false, &id) == platform::DONE;
    for (const platform::FileId& spared : spared_) {
      if (known && id == spared) {
        return {FillResult::WriteFailed,
                "cannot write " + Quoted(PathOf(name)) + ": it is one of the archive's own files"};
      }
    }
    error = pending.CreateTemporary(folder_, &temporaries_);
  } else if (error == platform::DONE) {
    pending.Adopt(file, folder_, name);
  }
  if (error != platform::DONE) {
    return {FillResult::WriteFailed, "cannot create " +
                                         Quoted(replacing ? pending.Path() : PathOf(name)) + ": " +
                                         platform::DescribeError(error)};
  }

  // A failure, an interrupt or an exception from here leaves no file: the
  // pending one removes itself.
  WriteOutcome outcome;
  std::string reason;
  outcome.result = fill(pending.Handle(), &reason);
  outcome.message = outcome.result == FillResult::WriteFailed
                        ? "cannot write " + Quoted(PathOf(name)) + ": " + reason
                        : reason;
  if (outcome.result != FillResult::Done) return outcome;
  error = pending.Finish(false);
  if (error != platform::DONE) {
    return {FillResult::WriteFailed,
            "cannot write " + Quoted(PathOf(name)) + ": " + platform::DescribeError(error)};
  }
  if (!replacing) {
    pending.Commit();
    return outcome;
  }
  error = pending.CommitAs(PathOf(name));
  if (error != platform::DONE) {
    return {FillResult::WriteFailed,
            "cannot replace " + Quoted(PathOf(name)) + ": " + platform::DescribeError(error)};
  }
  return outcome;
}

bool OutputFolder::Removed() const { return open_ && platform::Removed(opened_); }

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
  const platform::ErrorCode error = platform::Disk().write(
      file, buffer_.bytes.data() + (offset - start_), static_cast<std::size_t>(count));
  if (error == platform::DONE) return FillResult::Done;
  *reason = platform::DescribeError(error);
  return FillResult::WriteFailed;
}

}  // namespace zarv
