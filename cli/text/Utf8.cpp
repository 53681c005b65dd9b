/*
 * Converts between UTF-8 bytes and code points. Encoding appends one to four bytes for each
 * character. Decoding goes through NextUtf8, which takes the length from the lead byte and then
 * has DecodeSequence check the rest; DecodeUtf8 turns each refusal into U+FFFD and goes on.
 */
#include "Utf8.h"

namespace zarv {

void AppendUtf8(std::string* text, char32_t character) {
  if (character < 0x80) {
    text->push_back(static_cast<char>(character));
  } else if (character < 0x800) {
    // U+00E9 becomes C3 A9: the top five bits, then the low six.
    text->push_back(static_cast<char>(0xC0 | (character >> 6)));
    text->push_back(static_cast<char>(0x80 | (character & 0x3F)));
  } else if (character < 0x10000) {
    text->push_back(static_cast<char>(0xE0 | (character >> 12)));
    text->push_back(static_cast<char>(0x80 | ((character >> 6) & 0x3F)));
    text->push_back(static_cast<char>(0x80 | (character & 0x3F)));
  } else {
    text->push_back(static_cast<char>(0xF0 | (character >> 18)));
    text->push_back(static_cast<char>(0x80 | ((character >> 12) & 0x3F)));
    text->push_back(static_cast<char>(0x80 | ((character >> 6) & 0x3F)));
    text->push_back(static_cast<char>(0x80 | (character & 0x3F)));
  }
}

std::string EncodeUtf8(std::u32string_view characters) {
  std::string text;
  text.reserve(characters.size());
  for (char32_t character : characters) AppendUtf8(&text, character);
  return text;
}

// Length of the sequence that lead begins, 0 for a byte that begins none.
static std::size_t SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  // C0 and C1 could only begin overlong forms of ASCII, so they begin nothing.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

static bool DecodeSequence(std::string_view text, std::size_t at, std::size_t length,
                           char32_t* character) {
  // Checked first, so that a sequence cut off by the end of the text is never read past it.
  if (at + length > text.size()) return false;
  static const unsigned char leadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  char32_t value = static_cast<unsigned char>(text[at]) & leadMask[length];
  for (std::size_t i = 1; i < length; ++i) {
    const unsigned char next = static_cast<unsigned char>(text[at + i]);
    if ((next & 0xC0) != 0x80) return false;
    value = (value << 6) | (next & 0x3F);
  }
  // Indexed by length: E0 80 80 gives 0, below 0x800, and is refused as overlong; F4 90 80 80
  // gives 0x110000, above the last code point.
  static const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (value < smallest[length] || value > 0x10FFFF) return false;
  if (value >= 0xD800 && value <= 0xDFFF) return false;
  *character = value;
  return true;
}

// at must be below text.size(), as the lead byte is read unchecked.
std::size_t NextUtf8(std::string_view text, std::size_t at, char32_t* character) {
  const std::size_t length = SequenceLength(static_cast<unsigned char>(text[at]));
  return length != 0 && DecodeSequence(text, at, length, character) ? length : 0;
}

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string characters;
  characters.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    char32_t character = 0;
    const std::size_t length = NextUtf8(text, at, &character);
    characters.push_back(length != 0 ? character : U'\uFFFD');
    // A refusal skips one byte only, so E3 81 41 reads as two U+FFFD and then 'A'.
    at += length != 0 ? length : 1;
  }
  return characters;
}

}  // namespace zarv
