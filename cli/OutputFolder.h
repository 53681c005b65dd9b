#pragma once
// The one layer every write of extract goes through. It writes only into its
// folder, under names that the safe-name rules gave (no separators, no
// devices). A plain file that exists (one name, no link) is rewritten where
// it is: a new name would cost Wine a look through the whole folder. Anything
// else there is replaced by a new file renamed over it, so a link found there
// is replaced and never written through. An incomplete file is removed on any
// failure or interrupt.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/Platform.h"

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
  const std::string& Folder() const { return folder_; }
  std::string PathOf(const std::string& name) const;
  bool Holds(const std::string& name) const;
  // The folder and its missing parents.
  platform::ErrorCode Create() const;
  WriteOutcome Write(const std::string& name, const Filler& fill);

 private:
  std::string folder_;
  std::uint32_t temporaries_ = 0;
};

// A new file of a name no other has in folder, ".zarv-N.tmp" with the next
// free N after *counter.
platform::ErrorCode CreateTemporary(const std::string& folder, std::uint32_t* counter,
                                    platform::File* file, std::string* path);

// Fills a file with count bytes of source from offset, in pieces, stopping
// between pieces on an interrupt; progress hears of every piece.
Filler CopyFiller(platform::File source, const std::string& sourcePath, std::uint64_t offset,
                  std::uint64_t count, platform::CopyBuffer* buffer,
                  const std::function<void(std::uint64_t)>& progress);
