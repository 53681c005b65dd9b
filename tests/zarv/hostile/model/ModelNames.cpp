/*
 * Turns the raw bytes of a name field into characters, and those into UTF-8, file names and
 * case-blind comparisons. Decode marks each byte it cannot read with NOT_TEXT, and the other
 * functions carry that mark along: Utf8 and SafeFileName replace it, Upper passes it through, and
 * in Matches a wildcard can stand for it. Upper is the single source of case folding.
 */
#include "ModelNames.h"

#include <iconv.h>

#include <clocale>
#include <cwctype>

namespace model {

namespace {

// Takes in 0xFD to 0xFF too, which Decode sorts out beforehand.
bool IsLead(unsigned char byte) { return (byte >= 0x81 && byte <= 0x9F) || byte >= 0xE0; }

// A byte on its own: ASCII, U+0080, the half-width katakana, or nothing.
char32_t Single(unsigned char byte) {
  if (byte <= 0x80) return byte;
  // For example 0xB1 becomes 0xFF61 + 0x10 = U+FF71.
  if (byte >= 0xA1 && byte <= 0xDF) return 0xFF61 + (byte - 0xA1);
  return NOT_TEXT;
}

// A lead byte and its trail as one character, or NOT_TEXT.
char32_t Pair(unsigned char lead, unsigned char trail) {
  // Opened on the first call and reused for the life of the process.
  static const iconv_t pairs = iconv_open("UTF-32LE", "CP932");
  char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
  unsigned char out[4] = {};
  char* inAt = in;
  char* outAt = reinterpret_cast<char*>(out);
  std::size_t inLeft = 2;
  std::size_t outLeft = 4;
  // Resets the converter, so a pair that failed leaves no state behind for the next.
  iconv(pairs, nullptr, nullptr, nullptr, nullptr);
  // iconv returns the number of irreversible conversions, so those are refused as well. outLeft
  // must be 0, which means exactly one character of four bytes came out.
  if (iconv(pairs, &inAt, &inLeft, &outAt, &outLeft) != 0 || inLeft != 0 || outLeft != 0) {
    return NOT_TEXT;
  }
  return out[0] | (out[1] << 8) | (out[2] << 16) | (static_cast<char32_t>(out[3]) << 24);
}

bool Refused(char32_t c) {
  return c == NOT_TEXT || c < 0x20 ||
         std::u32string(U"<>:\"/\\|?*").find(c) != std::u32string::npos;
}

}  // namespace

std::u32string Decode(const std::string& bytes) {
  const std::string name = bytes.substr(0, bytes.find('\0'));
  std::u32string decoded;
  for (std::size_t at = 0; at < name.size();) {
    const unsigned char byte = static_cast<unsigned char>(name[at]);
    if (byte >= 0xFD || !IsLead(byte)) {
      decoded += Single(byte);
      ++at;
      continue;
    }
    const char32_t pair =
        at + 1 < name.size() ? Pair(byte, static_cast<unsigned char>(name[at + 1])) : NOT_TEXT;
    decoded += pair;
    // A failed pair uses up just its lead byte, and the next byte is read afresh: 0x81 0x20 gives
    // NOT_TEXT and then a space.
    at += pair == NOT_TEXT ? 1 : 2;
  }
  return decoded;
}

bool AllText(const std::u32string& name) { return name.find(NOT_TEXT) == std::u32string::npos; }

std::string Utf8(const std::u32string& name) {
  std::string text;
  for (char32_t c : name) {
    if (c == NOT_TEXT) c = 0xFFFD;
    if (c < 0x80) {
      text += static_cast<char>(c);
    } else if (c < 0x800) {
      // Greek alpha, U+03B1, becomes 0xCE 0xB1.
      text += static_cast<char>(0xC0 | (c >> 6));
      text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      // Three bytes are the longest form written, so characters must not exceed U+FFFF.
      text += static_cast<char>(0xE0 | (c >> 12));
      text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      text += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return text;
}

bool NamesDevice(const std::u32string& name) {
  // Cuts at the first dot, so "NUL.tar.gz" and "nul .txt" both name a device.
  std::u32string base = name.substr(0, name.find(U'.'));
  while (!base.empty() && base.back() == U' ') base.pop_back();
  std::string ascii;
  for (char32_t c : base) {
    if (c >= 0x80) return false;
    ascii += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
  }
  for (const char* device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"}) {
    if (ascii == device) return true;
  }
  return ascii.size() == 4 && (ascii.rfind("COM", 0) == 0 || ascii.rfind("LPT", 0) == 0) &&
         ascii[3] >= '1' && ascii[3] <= '9';
}

std::u32string SafeFileName(const std::u32string& name) {
  std::u32string file;
  for (char32_t c : name) file += Refused(c) ? U'_' : c;
  // Replaces the whole run of dots and spaces at the end: "a. ." becomes "a___".
  for (std::size_t end = file.size(); end > 0 && (file[end - 1] == U'.' || file[end - 1] == U' ');
       --end) {
    file[end - 1] = U'_';
  }
  if (file.empty()) file = U"_";
  // Comes after the replacements, which can undo a device name: "CON." is "CON_" by now and stays,
  // while "CON.txt" becomes "_CON.txt".
  if (NamesDevice(file)) file = U"_" + file;
  return file;
}

bool Renamed(const std::u32string& name) {
  std::u32string plain = name;
  for (char32_t& c : plain) {
    // Makes the same change for unreadable bytes as SafeFileName, so the comparison shows just the
    // other changes. An empty name counts as renamed, to "_".
    if (c == NOT_TEXT) c = U'_';
  }
  return SafeFileName(name) != plain;
}

std::u32string WithNumber(const std::u32string& name, std::uint32_t number) {
  std::u32string suffix = U" (";
  for (char digit : std::to_string(number)) suffix += static_cast<char32_t>(digit);
  suffix += U")";
  const std::size_t dot = name.rfind(U'.');
  // "a.b.txt" with 2 gives "a.b (2).txt", but ".txt" gives ".txt (2)", as a leading dot starts no
  // extension.
  if (dot == std::u32string::npos || dot == 0) return name + suffix;
  return name.substr(0, dot) + suffix + name.substr(dot);
}

std::u32string Upper(const std::u32string& name) {
  // Sets the character type locale of the whole process, once. Where C.UTF-8 is not available,
  // names come back unchanged and comparisons heed case.
  static const bool unicode = std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr;
  std::u32string upper;
  for (char32_t c : name) {
    upper +=
        unicode && c < NOT_TEXT ? static_cast<char32_t>(std::towupper(static_cast<wint_t>(c))) : c;
  }
  return upper;
}

std::u32string FromUtf8(const std::string& text) {
  std::u32string name;
  for (std::size_t at = 0; at < text.size();) {
    const unsigned char byte = static_cast<unsigned char>(text[at]);
    const int length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
    char32_t c = length == 1 ? byte : byte & (0x7F >> length);
    // The second test keeps a sequence cut off at the end of the text from reading past it.
    for (int i = 1; i < length && at + i < text.size(); ++i) {
      c = (c << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
    }
    name += c;
    at += length;
  }
  return name;
}

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  return Upper(FromUtf8(a)) == Upper(FromUtf8(b));
}

bool Matches(const std::u32string& pattern, const std::u32string& name) {
  if (pattern.empty()) return name.empty();
  if (pattern[0] == U'*') {
    // Tries the rest of the pattern on every tail of the name, the whole and the empty one
    // included, so "A*" matches "a".
    for (std::size_t skip = 0; skip <= name.size(); ++skip) {
      if (Matches(pattern.substr(1), name.substr(skip))) return true;
    }
    return false;
  }
  if (name.empty()) return false;
  const bool one = pattern[0] == U'?' || Upper(pattern.substr(0, 1)) == Upper(name.substr(0, 1));
  return one && Matches(pattern.substr(1), name.substr(1));
}

}  // namespace model
