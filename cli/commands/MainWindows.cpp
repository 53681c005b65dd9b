// Windows: the wide entry point, so arguments arrive as UTF-16 whatever the
// ANSI code page.
#include "Commands.h"
#include "Platform.h"

// Patterns reach zarv as typed: the C runtime expands no wildcards.
extern "C" {
int _dowildcard = 0;
}

extern "C" int wmain(int argc, wchar_t** argv) {
  return zarv::RunZarv(zarv::platform::Arguments(argc, argv));
}
