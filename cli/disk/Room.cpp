/*
 * Sums the files' sizes, each rounded up to whole blocks, and compares the sum with the free space
 * of the volume that will hold the folder.
 */
#include "Room.h"

#include "Messages.h"
#include "Paths.h"
#include "Platform.h"

namespace zarv {

// The folder itself, or the nearest parent that exists: where it will be made.
static std::string NearestExisting(const std::string& folder) {
  std::string path = folder.empty() ? "." : folder;
  while (platform::KindOf(path) == platform::PathKind::Missing) {
    const std::string parent = FolderOf(path);
    // Climbing ends where FolderOf gives nothing or the same path again; otherwise the loop would
    // never stop.
    if (parent.empty() || parent == path) return ".";
    path = parent;
  }
  return path;
}

RoomCheck CheckRoom(const std::string& folder, const std::vector<std::uint64_t>& fileSizes) {
  RoomCheck room;
  std::uint64_t block = 0;
  const std::string volume = NearestExisting(folder);
  const platform::ErrorCode error = platform::FreeSpace(volume, &room.free, &block);
  if (error != platform::DONE) {
    room.failure =
        "cannot find the free space of " + Quoted(volume) + ": " + platform::DescribeError(error);
    return room;
  }
  // The rounding below divides by the block size, so a reported 0 becomes 1, which rounds nothing.
  if (block == 0) block = 1;
  // With blocks of 4096, a size of 1 needs 4096, 4097 needs 8192 and 0 needs nothing.
  for (std::uint64_t size : fileSizes) room.needed += (size + block - 1) / block * block;
  room.enough = room.needed <= room.free;
  return room;
}

}  // namespace zarv
