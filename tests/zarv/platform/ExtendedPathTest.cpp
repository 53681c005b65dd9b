// Windows build only. Wine takes paths beyond 260 characters in any form, so
// only the form itself shows that Windows will take them too.
#include "ExtendedPath.h"

#include <gtest/gtest.h>

namespace zarv {

namespace {

TEST(ExtendedPath, GivesEveryPathInFullExtendedLengthForm) {
  const struct {
    const char* path;
    const wchar_t* extended;
  } cases[] = {
      {"C:\\OUT\\A.BMP", L"\\\\?\\C:\\OUT\\A.BMP"},
      {"C:/OUT/../IN/A.BMP", L"\\\\?\\C:\\IN\\A.BMP"},
      {"\\\\server\\share\\A.BMP", L"\\\\?\\UNC\\server\\share\\A.BMP"},
      {"\\\\?\\C:\\kept as it is", L"\\\\?\\C:\\kept as it is"},
      {"C:\\\xE8\xA1\xA8", L"\\\\?\\C:\\\u8868"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.extended, platform::ExtendedPath(c.path)) << c.path;
  const std::wstring relative = platform::ExtendedPath("OUT\\A.BMP");
  EXPECT_EQ(L"\\\\?\\", relative.substr(0, 4));
  EXPECT_EQ(L":\\", relative.substr(5, 2));
}

}  // namespace

}  // namespace zarv
