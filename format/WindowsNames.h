#pragma once
// What Windows does with a file name, as facts on code points: each program
// decides what to make of them (the dialog program refuses such a name, zarv
// renames it). No I/O, no allocation.
#include <string_view>

namespace hed {

// The characters Windows never allows in a file name: the controls below
// U+0020 and < > : " / \ | ? *.
constexpr bool IsRefusedByWindows(char32_t character) {
  switch (character) {
    case U'<':
    case U'>':
    case U':':
    case U'"':
    case U'/':
    case U'\\':
    case U'|':
    case U'?':
    case U'*':
      return true;
    default:
      return character <= 0x1F;
  }
}

// Windows drops a dot or a space that ends a name, so the file would get
// another name than the one asked for ("." and ".." included).
constexpr bool IsDroppedAtEnd(char32_t character) { return character == U'.' || character == U' '; }

// CON, PRN, AUX, NUL, COM1-9, LPT1-9, CONIN$ and CONOUT$ in any case, as the
// part before the first dot without its trailing spaces: Windows opens the
// device whatever extension follows.
bool IsDeviceName(std::u32string_view name);

// Where Windows looks for a device name in a path: after its last separator
// or colon.
std::u32string_view LastPathPart(std::u32string_view path);

}  // namespace hed
