#pragma once
// The members of one entry of a manifest as either of its readers finds them,
// before they are checked.
#include <cstdint>
#include <string>
#include <string_view>

namespace zarv {

// A member's value, as far as a manifest's members can be checked.
struct Value {
  enum Kind { Missing, Null, Boolean, Unsigned, String, Other };
  Kind kind = Missing;
  bool boolean = false;
  std::uint64_t number = 0;
  std::string text;
};

struct EntryValues {
  Value index, nameHex, offset, size, file, written, reason;

  // Only the kinds: each text keeps its room, and is read only as a String.
  void Clear() {
    for (Value* value : {&index, &nameHex, &offset, &size, &file, &written, &reason})
      value->kind = Value::Missing;
  }

  // As views, each comparison is first of the lengths.
  Value* Slot(std::string_view key) {
    if (key == "index") return &index;
    if (key == "name_hex") return &nameHex;
    if (key == "offset") return &offset;
    if (key == "size") return &size;
    if (key == "file") return &file;
    if (key == "written") return &written;
    if (key == "reason") return &reason;
    return nullptr;
  }
};

}  // namespace zarv
