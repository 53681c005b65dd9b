#include "Cp932.h"

#include "Platform.h"
#include "Utf8.h"

namespace zarv {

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

// Where glibc's table and Windows' differ, both builds give what Windows
// gives. glibc also encodes these (U+00A5 even as 0x5C, a backslash byte):
static const char32_t ONLY_GLIBC[] = {0x00A2, 0x00A3, 0x00A5, 0x00AC, 0x2014,
                                      0x2016, 0x203E, 0x2212, 0x301C};
// and only Windows gives these single bytes:
static const struct {
  char32_t character;
  unsigned char byte;
} ONLY_WINDOWS[] = {{0x0080, 0x80}, {0xF8F0, 0xA0}, {0xF8F1, 0xFD}, {0xF8F2, 0xFE}, {0xF8F3, 0xFF}};

static bool EncodeCharacter(char32_t character, std::string* bytes) {
  if (character == 0 || character > 0xFFFF) return false;  // a NUL would end the name
  if (character < 0x80) {
    bytes->push_back(static_cast<char>(character));
    return true;
  }
  for (char32_t only : ONLY_GLIBC) {
    if (character == only) return false;
  }
  for (const auto& only : ONLY_WINDOWS) {
    if (character == only.character) {
      bytes->push_back(static_cast<char>(only.byte));
      return true;
    }
  }
  std::string encoded;
  if (!platform::EncodeCp932(character, &encoded)) return false;
  bytes->append(encoded);
  return true;
}

bool EncodeCp932(std::u32string_view name, std::string* bytes, char32_t* refused) {
  bytes->clear();
  for (char32_t character : name) {
    if (!EncodeCharacter(character, bytes)) {
      *refused = character;
      return false;
    }
  }
  return true;
}

}  // namespace zarv
