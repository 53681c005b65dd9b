// Test main of the drivers: GoogleTest's own flags, then --program=PATH for the
// program under test (a Linux or Windows path).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "E2eMain.h"
#include "TestFiles.h"

namespace {
std::string programPath;
}

const std::string& ProgramUnderTest() { return programPath; }

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  const char flag[] = "--program=";
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], flag, sizeof flag - 1) == 0) {
      programPath = e2e::WindowsPath(argv[i] + sizeof flag - 1);
    }
  }
  if (programPath.empty()) {
    std::fprintf(stderr, "usage: %s [gtest flags] --program=PATH\n", argv[0]);
    return 2;
  }
  return RUN_ALL_TESTS();
}
