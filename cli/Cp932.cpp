#include "Cp932.h"

#include "Utf8.h"
#include "platform/Platform.h"

bool IsCp932LeadByte(unsigned char byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// Where the systems' tables differ, both builds follow Windows' code page 932:
// 0x80 is U+0080 (glibc refuses it); 0xA0 and 0xFD-0xFF are no text (some
// Windows tables give them private-use characters).
static bool DecodeSingle(unsigned char byte, char32_t* character) {
  if (byte < 0x80) {
    *character = byte;  // ASCII in every table, so no call for it
    return true;
  }
  if (byte == 0x80) {
    *character = 0x80;
    return true;
  }
  if (byte == 0xA0 || byte >= 0xFD) return false;
  return platform::DecodeCp932(&byte, 1, character);
}

std::u32string DecodeCp932(const unsigned char* bytes, std::size_t count) {
  std::u32string decoded;
  decoded.reserve(count);
  std::size_t at = 0;
  while (at < count) {
    char32_t character = NO_TEXT;
    std::size_t used = 1;
    if (IsCp932LeadByte(bytes[at])) {
      // A lead byte without a valid trail byte is no text by itself; the
      // byte after it starts a character of its own.
      if (at + 1 < count && platform::DecodeCp932(bytes + at, 2, &character)) {
        used = 2;
      } else {
        character = NO_TEXT;
      }
    } else if (!DecodeSingle(bytes[at], &character)) {
      character = NO_TEXT;
    }
    decoded.push_back(character);
    at += used;
  }
  return decoded;
}

bool HoldsNoText(const std::u32string& decoded) {
  return decoded.find(NO_TEXT) != std::u32string::npos;
}

std::string NameText(const std::u32string& decoded) {
  std::string text;
  text.reserve(decoded.size());
  for (char32_t character : decoded) {
    AppendUtf8(&text, character == NO_TEXT ? U'\uFFFD' : character);
  }
  return text;
}
