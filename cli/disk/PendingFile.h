#pragma once
// A file being written, removed when it goes unless committed: an incomplete
// file never stays, however the run ends (a failure, an interrupt, an
// exception). Every call that changes the disk goes through platform::Disk().
#include <cstdint>
#include <functional>
#include <string>

#include "Platform.h"

namespace zarv {

class PendingFile {
 public:
  PendingFile() = default;
  ~PendingFile() { Abandon(); }
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;

  // A file already made under its own name, folder/name (new, or rewritten
  // where it is); both strings outlive this. The path is made only when a
  // removal needs it.
  void Adopt(platform::File file, const std::string& folder, const std::string& name);
  // A new file of a name no other has in folder, ".zarv-N.tmp" with the next
  // free N after *counter; exclusive creation never takes anything there.
  platform::ErrorCode CreateTemporary(const std::string& folder, std::uint32_t* counter);

  platform::File Handle() const { return file_; }
  // Where the bytes are.
  std::string Path() const;
  // Flushed when asked (so a rename that follows never shows a file whose
  // bytes are still on their way), and closed.
  platform::ErrorCode Finish(bool flush);
  // Kept where it is.
  void Commit();
  // Renamed over target and kept there; still pending when that fails.
  platform::ErrorCode CommitAs(const std::string& target);
  // Closed and removed now.
  void Abandon();

 private:
  platform::File file_;
  const std::string* folder_ = nullptr;
  const std::string* name_ = nullptr;
  std::string temporary_;
  bool pending_ = false;
};

// The next free temporary name in folder, for any file made by kind (a new
// file, a second link): ".zarv-N.tmp".
platform::ErrorCode MakeTemporaryName(
    const std::string& folder, std::uint32_t* counter, std::string* path,
    const std::function<platform::ErrorCode(const std::string& path)>& make);

}  // namespace zarv
