#pragma once
// Keeps any other zarv from writing into a folder while the lock lives: two
// extracts rewriting one file would leave a mix of both, and two packs
// putting their pairs in place at once an index of one beside the data file
// of the other.
#include <string>

#include "Platform.h"

namespace zarv {

class FolderLock {
 public:
  FolderLock() = default;
  ~FolderLock() { platform::CloseFolder(&held_); }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // False, after saying so, when another zarv holds the folder already.
  bool Take(const std::string& folder);

 private:
  platform::Folder held_;
};

}  // namespace zarv
