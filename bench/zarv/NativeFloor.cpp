// The least any extractor must do on Linux, for zarv's benchmark to measure
// against: read the index, then per entry open its file (created or
// truncated), put its bytes there and close it. No check, no manifest, no
// message:
//
//   zarv_floor copy|write|keep INDEX OUTPUTFOLDER
//
// copy moves each entry's bytes with copy_file_range; write reads the data
// file ahead into one buffer of 1 MiB, as many following entries at once as
// fit, and writes each entry from it (a larger entry in pieces). keep writes
// as write does, but over a file that is there already instead of emptying it
// first, then cuts it to the entry's length: a file of that length keeps its
// pages. Exits 0, or with the number of the step that failed.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "IndexLayout.h"

namespace {

const std::size_t BUFFER = 1u << 20;

bool ReadWhole(int fd, std::vector<std::uint8_t>* bytes) {
  std::uint8_t piece[1 << 16];
  for (;;) {
    const ssize_t got = read(fd, piece, sizeof piece);
    if (got < 0) return false;
    if (got == 0) return true;
    bytes->insert(bytes->end(), piece, piece + got);
  }
}

bool CopyEntry(int data, std::uint64_t offset, std::uint64_t size, int out) {
  off_t from = static_cast<off_t>(offset);
  while (size > 0) {
    const ssize_t moved = copy_file_range(data, &from, out, nullptr, size, 0);
    if (moved <= 0) return false;
    size -= static_cast<std::uint64_t>(moved);
  }
  return true;
}

bool WriteAll(int fd, const std::uint8_t* bytes, std::size_t length) {
  while (length > 0) {
    const ssize_t done = write(fd, bytes, length);
    if (done <= 0) return false;
    bytes += done;
    length -= static_cast<std::size_t>(done);
  }
  return true;
}

// The data file's bytes from one read of up to BUFFER bytes at a time.
class ReadAhead {
 public:
  explicit ReadAhead(int data) : data_(data), buffer_(BUFFER) {}

  // Writes [offset, offset + size) to out, reading only what is not held.
  bool WriteTo(std::uint64_t offset, std::uint64_t size, int out) {
    while (size > 0) {
      if (offset < start_ || offset >= start_ + held_) {
        const ssize_t got = pread(data_, buffer_.data(), BUFFER, static_cast<off_t>(offset));
        if (got <= 0) return false;
        start_ = offset;
        held_ = static_cast<std::size_t>(got);
      }
      const std::size_t at = static_cast<std::size_t>(offset - start_);
      const std::size_t length =
          static_cast<std::size_t>(std::min<std::uint64_t>(size, held_ - at));
      if (!WriteAll(out, buffer_.data() + at, length)) return false;
      offset += length;
      size -= length;
    }
    return true;
  }

 private:
  int data_;
  std::vector<std::uint8_t> buffer_;
  std::uint64_t start_ = 0;
  std::size_t held_ = 0;
};

std::string NameOf(const std::uint8_t* field, std::size_t width) {
  return std::string(reinterpret_cast<const char*>(field), hed::NameLength(field, width));
}

int Usage() {
  std::fprintf(stderr, "usage: zarv_floor copy|write|keep INDEX OUTPUTFOLDER\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return Usage();
  const std::string mode = argv[1];
  if (mode != "copy" && mode != "write" && mode != "keep") return Usage();
  const bool keep = mode == "keep";
  const std::string indexPath = argv[2];

  const int index = open(indexPath.c_str(), O_RDONLY | O_CLOEXEC);
  std::vector<std::uint8_t> bytes;
  if (index < 0 || !ReadWhole(index, &bytes) || bytes.size() < hed::HEADER_SIZE) return 3;
  close(index);
  const hed::Header header = hed::DecodeHeader(bytes.data());
  if (bytes.size() < hed::IndexLength(header.count)) return 3;

  const std::size_t slash = indexPath.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : indexPath.substr(0, slash + 1);
  const std::string dataPath = folder + NameOf(header.dataName, hed::DATA_NAME_FIELD);
  const int data = open(dataPath.c_str(), O_RDONLY | O_CLOEXEC);
  const int out = open(argv[3], O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (data < 0 || out < 0) return 4;

  ReadAhead ahead(data);
  const std::uint8_t* records = bytes.data() + hed::HEADER_SIZE;
  for (std::uint32_t k = 0; k < header.count; ++k) {
    const std::uint8_t* record = records + hed::RECORD_SIZE * k;
    const std::uint32_t offset = hed::DecodeOffset(record);
    const std::uint32_t size = hed::EntrySize(offset, hed::DecodeOffset(record + hed::RECORD_SIZE));
    const std::string name = NameOf(record, hed::ENTRY_NAME_FIELD);
    const int file =
        openat(out, name.c_str(), O_WRONLY | O_CREAT | (keep ? 0 : O_TRUNC) | O_CLOEXEC, 0666);
    if (file < 0) return 5;
    const bool moved =
        mode == "copy" ? CopyEntry(data, offset, size, file) : ahead.WriteTo(offset, size, file);
    if (!moved || (keep && ftruncate(file, size) != 0) || close(file) != 0) return 6;
  }
  return 0;
}
