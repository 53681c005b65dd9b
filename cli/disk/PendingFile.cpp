/*
 * Keeps one open file and a flag that says whether the file must be removed when the object goes.
 * Adopt or CreateTemporary starts a file, Finish closes it, and Commit or CommitAs clears the
 * flag; until then Abandon, which the destructor also calls, deletes it. The path comes from the
 * two borrowed strings when name_ is set, else from temporary_.
 */
#include "PendingFile.h"

#include "Paths.h"

namespace zarv {

platform::ErrorCode MakeTemporaryName(
    const std::string& folder, std::uint32_t* counter, std::string* path,
    const std::function<platform::ErrorCode(const std::string& path)>& make) {
  // Only a name already taken leads to another try; any other error ends the loop. The counter
  // stays advanced, so the next call begins past the names tried here.
  for (;;) {
    *path = JoinPath(folder, ".zarv-" + std::to_string(++*counter) + ".tmp");
    const platform::ErrorCode error = make(*path);
    if (!platform::IsAlreadyThere(error)) return error;
  }
}

void PendingFile::Adopt(platform::File file, const std::string& folder, const std::string& name) {
  // An earlier file still pending is removed first, while Path() still names it.
  Abandon();
  file_ = file;
  folder_ = &folder;
  name_ = &name;
  temporary_.clear();
  pending_ = true;
}

platform::ErrorCode PendingFile::CreateTemporary(const std::string& folder,
                                                 std::uint32_t* counter) {
  Abandon();
  folder_ = nullptr;
  name_ = nullptr;
  const platform::ErrorCode error = MakeTemporaryName(
      folder, counter, &temporary_,
      [this](const std::string& path) { return platform::Disk().createNew(path, &file_); });
  // After a failed creation nothing is pending, so Abandon cannot remove a file that this object
  // did not make.
  pending_ = error == platform::DONE;
  return error;
}

std::string PendingFile::Path() const {
  return name_ != nullptr ? JoinPath(*folder_, *name_) : temporary_;
}

platform::ErrorCode PendingFile::Finish(bool flush) {
  // A handle of -1 means nothing is open, so a second Finish does nothing and succeeds.
  if (file_.handle == -1) return platform::DONE;
  const platform::ErrorCode flushed = flush ? platform::Disk().flush(file_) : platform::DONE;
  // Closed even when the flush failed; the flush error is then the one returned.
  const platform::ErrorCode closed = platform::Disk().close(&file_);
  file_ = platform::File();
  return flushed != platform::DONE ? flushed : closed;
}

void PendingFile::Commit() { pending_ = false; }

platform::ErrorCode PendingFile::CommitAs(const std::string& target) {
  platform::ErrorCode error = Finish(false);
  if (error == platform::DONE) error = platform::Disk().renameOver(Path(), target);
  if (error == platform::DONE) pending_ = false;
  return error;
}

void PendingFile::Abandon() {
  if (file_.handle != -1) platform::Disk().close(&file_);
  file_ = platform::File();
  if (pending_) platform::Disk().removeFile(Path());
  pending_ = false;
}

}  // namespace zarv
