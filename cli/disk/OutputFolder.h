#pragma once
// disk/, on text/: every file zarv writes: extract's output folder (here),
// pack's archive writer and its plan, the pending file both write through
// (PendingFile.h), the room check, the folder lock.
//
// The one layer every write of extract goes through. It writes only into its
// folder, under names that the safe-name rules gave (no separators, no
// devices). A plain file that exists (one name, no link) is rewritten where
// it is: a new name would cost Wine a look through the whole folder. Anything
// else there is replaced by a new file renamed over it, so a link found there
// is replaced and never written through. Spared files (the archive's own) are
// never opened to write nor replaced. An incomplete file is removed on any
// failure or interrupt.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "NamePool.h"
#include "Platform.h"

namespace zarv {

enum class FillResult { Done, ReadFailed, WriteFailed, Interrupted };

// What fills one new file. On a failed read *reason is the whole message; on
// a failed write, the system's reason only.
using Filler = std::function<FillResult(platform::File file, std::string* reason)>;

struct WriteOutcome {
  FillResult result = FillResult::Done;
  std::string message;  // for a failure: the file and the system's reason
};

class OutputFolder {
 public:
  explicit OutputFolder(std::string folder);
  ~OutputFolder();
  OutputFolder(const OutputFolder&) = delete;
  OutputFolder& operator=(const OutputFolder&) = delete;
  const std::string& Folder() const { return folder_; }
  std::string PathOf(std::string_view name) const;
  bool Holds(std::string_view name) const;
  // The folder and its missing parents.
  platform::ErrorCode Create() const;
  // Files are made in the folder as it was opened at the first write; fill
  // writes at least length bytes (a file there is cut to that length first).
  WriteOutcome Write(const std::string& name, std::uint64_t length, const Filler& fill);
  // Whether another program removed the folder since the first write, and
  // with it every file written.
  bool Removed() const;
  // Files that no write may change, whatever name reaches them.
  void Spare(std::vector<platform::FileId> files) { spared_ = std::move(files); }
  // The names in the folder that reach a spared file (each of the given
  // length); none while the folder is still to be made. The look through the
  // folder is kept for the writes that follow.
  platform::ErrorCode FindSpared(const std::vector<std::uint64_t>& sizes,
                                 const std::function<void(const std::string& name)>& visit);

 private:
  platform::ErrorCode Look(const std::vector<std::uint64_t>& sizes,
                           const std::function<void(const std::string& name)>& spared);
  platform::ErrorCode Open();
  bool Listed(const std::string& name) const;

  std::string folder_;
  platform::Folder opened_;
  bool open_ = false;
  // The regular files the folder held when it was opened, in byte order: a
  // file that is there is rewritten without first being tried as a new one,
  // which would cost Wine a look through the whole folder.
  NamePool listed_;
  bool looked_ = false;
  std::vector<std::uint32_t> byName_;
  std::uint32_t temporaries_ = 0;
  std::vector<platform::FileId> spared_;
};

// Fills a file with count bytes of source from offset, in pieces, stopping
// between pieces on an interrupt; progress hears of every piece. The filler
// refers to sourcePath and progress: both outlive its use.
Filler CopyFiller(platform::File source, const std::string& sourcePath, std::uint64_t offset,
                  std::uint64_t count, platform::CopyBuffer* buffer,
                  const std::function<void(std::uint64_t)>& progress);

// A source read ahead through one buffer, for many small pieces of it one
// after another: a read for each would cost more than its copy.
class ReadAhead {
 public:
  // Pieces of at most this size.
  static const std::size_t MOST = 1u << 15;

  ReadAhead(platform::File source, const std::string& sourcePath);
  // As CopyFiller, for a count of at most MOST.
  Filler Piece(std::uint64_t offset, std::uint64_t count,
               const std::function<void(std::uint64_t)>& progress);

 private:
  FillResult Fill(std::uint64_t offset, std::uint64_t count, platform::File file,
                  std::string* reason);

  platform::File source_;
  const std::string& sourcePath_;
  platform::CopyBuffer buffer_;
  std::uint64_t start_ = 0;
  std::size_t length_ = 0;
};

}  // namespace zarv
