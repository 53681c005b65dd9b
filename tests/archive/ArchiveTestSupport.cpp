/*
 * Builds test bytes and scratch folders, and diverts the archive code's fatal reports and memory
 * calls to hooks of the test program. ArchiveSeams installs the hooks before the first test; from
 * then on a fatal report travels as a thrown FatalReport up to ExpectFatal, and blocks are entered
 * in the one log behind Blocks. Those a thrown report leaves allocated stay listed there for
 * ReleaseHeldBlocks to free.
 */
#include "ArchiveTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <mutex>

#include "ArchiveIo.h"
#include "ReportFatal.h"

Bytes Hex(const char* hex) {
  Bytes bytes;
  unsigned value = 0;
  int digits = 0;
  for (const char* p = hex; *p != '\0'; ++p) {
    if (*p == ' ') continue;
    // Setting bit 0x20 makes a letter lower-case, so both cases work: "4B" gives 4, then 4 * 16 +
    // 11 = 75.
    value = value * 16 + static_cast<unsigned>(*p <= '9' ? *p - '0' : (*p | 0x20) - 'a' + 10);
    if (++digits == 2) {
      bytes += static_cast<char>(value);
      value = 0;
      digits = 0;
    }
  }
  return bytes;
}

Bytes Pattern(size_t length, unsigned seed) {
  Bytes bytes(length, '\0');
  // Without the i / 251 term the bytes would repeat every 256; with it and seed 0, byte 0 is 0 and
  // byte 256 is 1.
  for (size_t i = 0; i < length; ++i) bytes[i] = static_cast<char>((i * 7 + i / 251 + seed) % 256);
  return bytes;
}

static std::string ScratchRoot() {
  char root[MAX_PATH];
  std::snprintf(root, sizeof(root), "scratch-%u", GetACP());
  char full[MAX_PATH];
  GetFullPathNameA(root, MAX_PATH, full, NULL);
  return std::string(full) + "\\";
}

Scratch::Scratch() {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string root = ScratchRoot();
  CreateDirectoryA(root.c_str(), NULL);
  m_folder = root + test->test_suite_name() + "." + test->name() + "\\";
  // Leftovers of an earlier run must go first, or the creation below fails and the test with it.
  e2e::RemoveTree(m_folder);
  EXPECT_TRUE(CreateDirectoryA(m_folder.c_str(), NULL)) << m_folder;
}

std::string Scratch::MakeFolder(const std::string& name) const {
  CreateDirectoryA(Path(name).c_str(), NULL);
  return Path(name) + "\\";
}

void Scratch::Write(const std::string& name, const Bytes& bytes) const {
  ASSERT_TRUE(e2e::WriteBytes(Path(name), bytes)) << name;
}

Bytes Scratch::Read(const std::string& name) const { return e2e::ReadBytes(Path(name)); }

long long Scratch::SizeOf(const std::string& name) const {
  WIN32_FILE_ATTRIBUTE_DATA attributes;
  if (!GetFileAttributesExA(Path(name).c_str(), GetFileExInfoStandard, &attributes)) return -1;
  // Widened before the shift, since a DWORD has only 32 bits.
  return (static_cast<long long>(attributes.nFileSizeHigh) << 32) | attributes.nFileSizeLow;
}

std::vector<std::string> Scratch::Files(const std::string& subfolder) const {
  return e2e::FilesIn(Path(subfolder) + "\\");
}

FatalReport ExpectFatal(const std::function<void()>& action) {
  try {
    action();
  } catch (const FatalReport& report) {
    return report;
  }
  ADD_FAILURE() << "no fatal error was reported";
  return FatalReport{0, ""};
}

BlockLog& Blocks() {
  static BlockLog log;
  return log;
}

namespace {

// Runs on several threads at once take their blocks through one log.
std::mutex& BlockLock() {
  static std::mutex lock;
  return lock;
}

void ThrowReport(FatalKind kind, const char* path) { throw FatalReport{kind, path}; }

HLOCAL WINAPI LoggedAlloc(UINT flags, SIZE_T size) {
  std::lock_guard<std::mutex> hold(BlockLock());
  BlockLog& log = Blocks();
  if (size > log.limit) return NULL;
  log.taken.push_back(size);
  ++log.live;
  HLOCAL handle = LocalAlloc(flags, size);
  log.held.insert(handle);
  return handle;
}

HLOCAL WINAPI LoggedFree(HLOCAL handle) {
  std::lock_guard<std::mutex> hold(BlockLock());
  --Blocks().live;
  // Forgotten before it is freed, and under the lock, so a new block given the same handle cannot
  // be dropped from the log by mistake.
  Blocks().held.erase(handle);
  return LocalFree(handle);
}

// Before any test: fatal reports and memory blocks through the test program's own.
class ArchiveSeams : public ::testing::Environment {
 public:
  void SetUp() override {
    fatalIo.tell = ThrowReport;
    archiveIo.localAlloc = LoggedAlloc;
    archiveIo.localFree = LoggedFree;
  }
};

::testing::Environment* const archiveSeams = ::testing::AddGlobalTestEnvironment(new ArchiveSeams);

}  // namespace

void ReleaseHeldBlocks() {
  BlockLog& log = Blocks();
  // LoggedFree would erase from the set while this loop walks it, so the blocks go straight to
  // LocalFree. No lock is taken here: runs on other threads must have ended.
  for (HLOCAL handle : log.held) LocalFree(handle);
  log.held.clear();
  log.live = 0;
}
