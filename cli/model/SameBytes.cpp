#include "SameBytes.h"

#include <algorithm>
#include <cstring>

#include "ByteRanges.h"
#include "Messages.h"
#include "Platform.h"

namespace zarv {

namespace {

const std::size_t WINDOW = 1u << 18;

// One file's bytes, read front to back a window at a time; a range that is
// skipped is not read.
class Window {
 public:
  explicit Window(const std::string& path) : path_(path), bytes_(WINDOW) {
    error_ = platform::OpenForReading(path, &file_);
  }
  ~Window() { platform::Close(&file_); }
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Up to wanted bytes from offset on, *held of them, at least one; nullptr
  // when the file cannot be read there.
  const unsigned char* At(std::uint64_t offset, std::uint64_t wanted, std::size_t* held) {
    if (error_ != platform::DONE || !ending_.empty()) return nullptr;
    if (offset < start_ || offset >= start_ + length_) {
      start_ = offset;
      length_ = 0;
      error_ = platform::ReadAt(file_, offset, bytes_.data(), bytes_.size(), &length_);
      if (error_ != platform::DONE) return nullptr;
      if (length_ == 0) {
        ending_ = "it ends before byte " + std::to_string(offset + wanted);
        return nullptr;
      }
    }
    const std::size_t at = static_cast<std::size_t>(offset - start_);
    *held = static_cast<std::size_t>(std::min<std::uint64_t>(wanted, length_ - at));
    return bytes_.data() + at;
  }

  std::string Why() const {
    return "cannot read " + Quoted(path_) + ": " +
           (ending_.empty() ? platform::DescribeError(error_) : ending_);
  }

 private:
  const std::string& path_;
  platform::File file_;
  platform::ErrorCode error_ = platform::DONE;
  std::string ending_;
  std::vector<unsigned char> bytes_;
  std::uint64_t start_ = 0;
  std::size_t length_ = 0;
};

// Whether the two ranges hold the same bytes; false with *failed when a file
// cannot be read. Ranges of different lengths are not read.
bool Same(Window* a, const ByteRange& ra, Window* b, const ByteRange& rb, Window** failed) {
  if (ra.length != rb.length) return false;
  for (std::uint64_t done = 0; done < ra.length;) {
    std::size_t heldA = 0, heldB = 0;
    const unsigned char* bytesA = a->At(ra.start + done, ra.length - done, &heldA);
    if (bytesA == nullptr) *failed = a;
    const unsigned char* bytesB = bytesA ? b->At(rb.start + done, heldA, &heldB) : nullptr;
    if (bytesA != nullptr && bytesB == nullptr) *failed = b;
    if (bytesB == nullptr) return false;
    if (std::memcmp(bytesA, bytesB, heldB) != 0) return false;
    done += heldB;
  }
  return true;
}

}  // namespace

bool CompareBytes(const Archive& a, const Archive& b, SameBytes* same, std::string* why) {
  Window* failed = nullptr;
  {
    Window dataA(a.dataPath), dataB(b.dataPath);
    same->beforeFirst = Same(&dataA, BeforeFirstRange(a), &dataB, BeforeFirstRange(b), &failed);
    const std::size_t common = std::min(a.entries.size(), b.entries.size());
    same->entries.assign(common, false);
    for (std::uint32_t k = 0; k < common && failed == nullptr; ++k) {
      same->entries[k] = Same(&dataA, EntryRange(a, k), &dataB, EntryRange(b, k), &failed);
    }
    if (failed == nullptr) {
      same->afterClosing =
          Same(&dataA, AfterClosingRange(a), &dataB, AfterClosingRange(b), &failed);
    }
    if (failed != nullptr) {
      *why = failed->Why();
      return false;
    }
  }
  Window indexA(a.indexPath), indexB(b.indexPath);
  same->indexTrailer = Same(&indexA, IndexTrailerRange(a), &indexB, IndexTrailerRange(b), &failed);
  if (failed != nullptr) *why = failed->Why();
  return failed == nullptr;
}

}  // namespace zarv
