#include "TestFolder.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

namespace fs = std::filesystem;

static int ProcessId() {
#ifdef _WIN32
  return _getpid();
#else
  return static_cast<int>(getpid());
#endif
}

// Under Wine the library cannot remove paths beyond 260 characters; the test
// command removes what is left before and after the run. The process id keeps
// tests that run at once, each in a process of its own, out of each other's
// folders.
TestFolder::TestFolder(const std::string& name)
    : path_("zarv-test-" + std::to_string(ProcessId()) + "-" + name) {
  std::error_code ignored;
  fs::remove_all(fs::u8path(path_), ignored);
  fs::create_directories(fs::u8path(path_));
}

TestFolder::~TestFolder() {
  std::error_code ignored;
  fs::remove_all(fs::u8path(path_), ignored);
}

std::string TestFolder::operator/(const std::string& name) const {
  return (fs::u8path(path_) / fs::u8path(name)).u8string();
}

void TestFolder::Write(const std::string& name, const std::string& bytes) const {
  std::ofstream file(fs::u8path(*this / name), std::ios::binary);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadWhole(const std::string& path) {
  std::ifstream file(fs::u8path(path), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}
