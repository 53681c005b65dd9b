// Test main of the drivers: GoogleTest's own flags, then --program=PATH for the
// program under test and --probe=PATH for the library loaded into it (Linux or
// Windows paths).
#include "E2eMain.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "TestFiles.h"

namespace {

std::string programPath;
std::string probePath;

bool TakeOption(const char* argument, const char* flag, std::string& value) {
  const size_t length = std::strlen(flag);
  if (std::strncmp(argument, flag, length) != 0) return false;
  value = e2e::WindowsPath(argument + length);
  return true;
}

}  // namespace

const std::string& ProgramUnderTest() { return programPath; }
const std::string& ProbeLibrary() { return probePath; }

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  for (int i = 1; i < argc; ++i) {
    if (!TakeOption(argv[i], "--program=", programPath)) TakeOption(argv[i], "--probe=", probePath);
  }
  if (programPath.empty()) {
    std::fprintf(stderr, "usage: %s [gtest flags] --program=PATH [--probe=PATH]\n", argv[0]);
    return 2;
  }
  return RUN_ALL_TESTS();
}
