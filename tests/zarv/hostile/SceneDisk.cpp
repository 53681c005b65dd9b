/*
 * Puts a scene's nodes on disk and reads a folder tree back as a map of path states that can be
 * compared with ==. Snapshots taken before and after a run differ where a path came, went or
 * changed. Small files are compared by their bytes and larger ones by size, times and inode, so
 * big sparse files need not be read.
 */
#include "SceneDisk.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "ByteString.h"
#include "TestFolder.h"

namespace fs = std::filesystem;

namespace {

// 16 MiB, or 16777216 bytes; a file of exactly this size is still held whole.
const std::uint64_t HELD_BYTES = 16u << 20;

void WriteContent(const std::string& path, const model::Content& content) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) throw std::runtime_error("cannot create " + path);
  bool done = true;
  for (const auto& piece : content.pieces) {
    done = done &&
           pwrite(fd, piece.second.data(), piece.second.size(), static_cast<off_t>(piece.first)) ==
               static_cast<ssize_t>(piece.second.size());
  }
  // Sets the final length after the pieces, so gaps and a tail without a piece read as zeros and
  // can stay sparse on disk.
  done = done && ftruncate(fd, static_cast<off_t>(content.size)) == 0;
  close(fd);
  if (!done) throw std::runtime_error("cannot write " + path);
}

std::int64_t Nanoseconds(const timespec& time) {
  return static_cast<std::int64_t>(time.tv_sec) * 1000000000 + time.tv_nsec;
}

}  // namespace

void WriteScene(const std::string& folder, const model::Scene& scene) {
  fs::create_directories(folder);
  for (const auto& node : scene.nodes) {
    const fs::path path = fs::path(folder) / node.first;
    if (node.second.folder) {
      fs::create_directories(path);
    } else {
      fs::create_directories(path.parent_path());
      WriteContent(path.string(), node.second.content);
      // Permissions come last, since a read-only file could not be opened for writing its content.
      if (node.second.readOnly)
        fs::permissions(path,
                        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    }
  }
}

bool PathState::operator==(const PathState& other) const {
  return folder == other.folder && link == other.link && size == other.size &&
         bytes == other.bytes && modified == other.modified && changed == other.changed &&
         inode == other.inode;
}

Tree Snapshot(const std::string& folder) {
  Tree tree;
  std::error_code missing;
  // A folder that does not exist gives an empty tree instead of an exception from the iterator.
  if (!fs::exists(fs::symlink_status(folder, missing))) return tree;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    const std::string path = entry.path().string();
    struct stat info;
    // lstat describes a link itself, not its target; a path gone since it was listed is skipped.
    if (lstat(path.c_str(), &info) != 0) continue;
    PathState state;
    state.folder = S_ISDIR(info.st_mode);
    state.link = S_ISLNK(info.st_mode);
    if (S_ISREG(info.st_mode)) {
      state.size = static_cast<std::uint64_t>(info.st_size);
      if (state.size <= HELD_BYTES) {
        state.bytes = ReadWhole(path);
      } else {
        state.modified = Nanoseconds(info.st_mtim);
        state.changed = Nanoseconds(info.st_ctim);
        state.inode = info.st_ino;
      }
    }
    tree[fs::relative(entry.path(), folder).string()] = state;
  }
  return tree;
}

std::string Describe(const PathState& state) {
  if (state.folder) return "a folder";
  if (state.link) return "a link";
  std::string text = "a file of " + std::to_string(state.size) + " bytes";
  if (!state.bytes) return text;
  text += ", hex " + Hex(state.bytes->substr(0, 32));
  return text + (state.bytes->size() > 32 ? "..." : "");
}
