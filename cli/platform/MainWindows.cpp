// Windows: the wide entry point, so arguments arrive as UTF-16 whatever the
// ANSI code page, and are turned into UTF-8 here.
#include <windows.h>

#include <string>
#include <vector>

#include "Commands.h"

// Patterns reach zarv as typed: the C runtime expands no wildcards.
extern "C" {
int _dowildcard = 0;
}

static std::string Utf8Of(const wchar_t* wide) {
  const int length = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  if (length <= 1) return std::string();
  std::string text(static_cast<std::size_t>(length - 1), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide, -1, &text[0], length, nullptr, nullptr);
  return text;
}

extern "C" int wmain(int argc, wchar_t** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.push_back(Utf8Of(argv[i]));
  return RunZarv(args);
}
