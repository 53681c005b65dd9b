/*
 * Gives the fuzz targets a folder and archive files to work on, and ends the process when a check
 * or a write fails. SplitArchiveBytes cuts the input into a data-file length, a case flag and
 * index bytes, which WriteArchive turns into files. The first ScratchFolder call makes the folder
 * and keeps its path in a static pointer, so files stay from one input to the next until
 * EmptyFolder is called.
 */
#include "FuzzSupport.h"

#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "Cp932.h"
#include "IndexLayout.h"

namespace fuzz {

// Weak, so the program links without a sanitizer; the address is then null, which Fail tests.
extern "C" void __sanitizer_report_error_summary(const char* summary) __attribute__((weak));

void Fail(const char* file, int line, const std::string& what) {
  const std::string report =
      std::string(file) + ":" + std::to_string(line) + ": invariant broken: " + what;
  // The sanitizer's report goes where libFuzzer keeps it, even when the
  // target's own standard error is closed.
  if (__sanitizer_report_error_summary != nullptr) {
    __sanitizer_report_error_summary(report.c_str());
  } else {
    std::fprintf(stderr, "%s\n", report.c_str());
  }
  std::fflush(stderr);
  // abort runs no atexit handlers, so the scratch folder and its files stay behind after a
  // failure.
  std::abort();
}

static int RemoveOne(const char* path, const struct stat*, int, struct FTW* at) {
  // Level 0 is the folder itself, which stays.
  if (at->level > 0) std::remove(path);
  // Zero keeps the walk going, even when a removal failed.
  return 0;
}

void EmptyFolder(const std::string& path) {
  // FTW_DEPTH visits a folder after its contents, so it is empty when removed. FTW_PHYS does not
  // follow symbolic links, so a link goes and its target stays.
  nftw(path.c_str(), RemoveOne, 16, FTW_DEPTH | FTW_PHYS);
}

static std::string* scratch = nullptr;

static void RemoveScratch() {
  if (scratch == nullptr) return;
  EmptyFolder(*scratch);
  rmdir(scratch->c_str());
}

const std::string& ScratchFolder() {
  if (scratch == nullptr) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern =
        std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/zarv-fuzz-XXXXXX";
    // mkdtemp writes the final name over the X's, so it needs a writable, NUL-terminated copy.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data()) == nullptr) Fail(__FILE__, __LINE__, "no scratch folder");
    scratch = new std::string(name.data());
    std::atexit(RemoveScratch);
  }
  return *scratch;
}

void WriteWholeFile(const std::string& path, const void* bytes, std::size_t count) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char*>(bytes), static_cast<std::streamsize>(count));
  if (!out) Fail(__FILE__, __LINE__, "cannot write " + path);
}

void WriteDataFile(const std::string& path, std::uint64_t length, std::size_t filled) {
  std::string bytes(static_cast<std::size_t>(length < filled ? length : filled), '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 31 + 7);
  WriteWholeFile(path, bytes.data(), bytes.size());
  if (length > bytes.size() && truncate(path.c_str(), static_cast<off_t>(length)) != 0) {
    Fail(__FILE__, __LINE__, "cannot lengthen " + path);
  }
}

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The count includes "." and ".." and the descriptor opened for the listing itself, so only the
// difference between two calls means anything.
int OpenDescriptors() {
  DIR* folder = opendir("/proc/self/fd");
  if (folder == nullptr) return -1;
  int count = 0;
  while (readdir(folder) != nullptr) ++count;
  closedir(folder);
  return count;
}

ArchiveBytes SplitArchiveBytes(const std::uint8_t* data, std::size_t size, std::uint64_t limit) {
  ArchiveBytes archive;
  std::uint64_t length = 0;
  std::size_t at = 0;
  for (; at < 8 && at < size; ++at) length |= std::uint64_t{data[at]} << (8 * at);
  archive.otherCase = (length >> 63) != 0;
  // The remainder lies between 0 and limit, both included. Input shorter than eight bytes leaves
  // the missing high bytes zero and the index empty.
  archive.dataLength = (length & ~(std::uint64_t{1} << 63)) % (limit + 1);
  archive.index.assign(reinterpret_cast<const char*>(data) + at, size - at);
  return archive;
}

std::string WriteArchive(const std::string& folder, const ArchiveBytes& archive,
                         std::size_t filled) {
  const std::string indexPath = folder + "/INDEX.HED";
  WriteWholeFile(indexPath, archive.index.data(), archive.index.size());
  if (archive.index.size() < hed::HEADER_SIZE) return indexPath;
  const auto* field = reinterpret_cast<const std::uint8_t*>(archive.index.data());
  const std::u32string decoded =
      zarv::DecodeCp932(field, hed::NameLength(field, hed::DATA_NAME_FIELD));
  std::string name = zarv::NameText(decoded);
  // Such names would lead out of the folder or name no file in it, so the index stays without a
  // data file.
  if (zarv::HoldsNoText(decoded) || name.empty() || name == "." || name == ".." ||
      name.find('/') != std::string::npos) {
    return indexPath;
  }
  if (archive.otherCase) {
    for (char& ch : name) {
      if (ch >= 'a' && ch <= 'z')
        ch = static_cast<char>(ch - 'a' + 'A');
      else if (ch >= 'A' && ch <= 'Z')
        ch = static_cast<char>(ch - 'A' + 'a');
    }
  }
  // Compared after the case swap, since "index.hed" may have just become this name and writing it
  // would overwrite the index.
  if (name == "INDEX.HED") return indexPath;
  WriteDataFile(folder + "/" + name, archive.dataLength, filled);
  return indexPath;
}

}  // namespace fuzz
