#pragma once
// The file name an entry's decoded name becomes, so that it is a plain file
// in the output folder on every system, whatever bytes the archive holds.
#include <cstdint>
#include <string>

namespace zarv {

struct SafeName {
  std::u32string name;
  bool renamed = false;  // rules 1-3 changed a character of text
};

// Rules 1-3 in order: characters Windows refuses and bytes that are no text
// become '_'; trailing dots and spaces become '_', an empty name "_"; a device
// name gets '_' in front.
SafeName MakeSafeName(const std::u32string& decoded);

// Rule 4: " (n)" before the last dot, or at the end when the name has no dot
// or its only dot is its first character.
std::u32string NumberedName(const std::u32string& name, std::uint32_t number);

}  // namespace zarv
