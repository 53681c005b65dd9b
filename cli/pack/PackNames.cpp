/*
 * Turns a UTF-8 file name into code page 932 bytes and refuses it unless it survives the way back.
 * Encoding comes first, since both the length check and the decoding work on its bytes.
 */
#include "PackNames.h"

#include <cstdio>

#include "Console.h"
#include "Cp932.h"
#include "Messages.h"
#include "SafeName.h"
#include "Utf8.h"

namespace zarv {

// At least four hex digits: 0xE9 gives U+00E9, 0x1F600 gives U+1F600.
static std::string CodePoint(char32_t character) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(character));
  return text;
}

// *bytes is to be used only after true: a name refused for its length or its extracted form has
// already been encoded into it.
bool EncodeFileName(const std::string& name, std::size_t most, const char* what,
                    const std::string& path, std::string* bytes) {
  const std::u32string characters = DecodeUtf8(name);
  char32_t refused = 0;
  if (!EncodeCp932(characters, bytes, &refused)) {
    PrintError(Quoted(path) + ": the " + what + " cannot be written in code page 932 (" +
               CodePoint(refused) + " has no exact code there); nothing written");
    return false;
  }
  // Counts encoded bytes, not characters; a name of exactly `most` bytes passes, with no room left
  // for a closing NUL.
  if (bytes->size() > most) {
    PrintError(Quoted(path) + ": the " + what + " is " + Bytes(bytes->size()) +
               " in code page 932, over the limit of " + std::to_string(most) +
               "; nothing written");
    return false;
  }
  // What extract would name it: a byte that is no text, a refused character,
  // a trailing dot or a device would come back under another name.
  const SafeName safe = MakeSafeName(
      DecodeCp932(reinterpret_cast<const unsigned char*>(bytes->data()), bytes->size()));
  if (safe.name != characters) {
    PrintError(Quoted(path) + ": the " + what + " would be extracted as " +
               Quoted(EncodeUtf8(safe.name)) +
               ", not as it is (no device names, characters < > : \" / \\ | ? * or control "
               "characters, trailing dots or spaces); nothing written");
    return false;
  }
  return true;
}

}  // namespace zarv
