#pragma once
// What the fuzz targets share: a scratch folder of the process's own, files
// written into it, the open descriptors counted, and a check that stops the
// run with its reason.
#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// Prints what failed and aborts, so libFuzzer keeps the input as a crash.
[[noreturn]] void Fail(const char* file, int line, const std::string& what);

#define FUZZ_CHECK(condition)                                       \
  do {                                                              \
    if (!(condition)) ::fuzz::Fail(__FILE__, __LINE__, #condition); \
  } while (0)

// A folder of this process's own, made on first use and removed at exit.
const std::string& ScratchFolder();
// Empties the folder, leaving it in place.
void EmptyFolder(const std::string& path);
void WriteWholeFile(const std::string& path, const void* bytes, std::size_t count);
// A file of length bytes: the first `filled` each its position times 31 plus
// 7 (mod 256), the rest a sparse run of zeros.
void WriteDataFile(const std::string& path, std::uint64_t length, std::size_t filled);
std::string ReadWholeFile(const std::string& path);
int OpenDescriptors();

// An archive taken from fuzzer bytes: a data-file length, then the index.
struct ArchiveBytes {
  std::uint64_t dataLength = 0;
  bool otherCase = false;  // the data file under its name in the other ASCII case
  std::string index;
};
// Takes the first eight bytes as a little-endian length (at most limit)
// and a case flag in its top bit; the rest is the index.
ArchiveBytes SplitArchiveBytes(const std::uint8_t* data, std::size_t size, std::uint64_t limit);

// Writes folder/INDEX.HED and, where the header names a plain file, the data
// file beside it. The index's path.
std::string WriteArchive(const std::string& folder, const ArchiveBytes& archive,
                         std::size_t filled);

}  // namespace fuzz
