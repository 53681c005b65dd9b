#include "CaseFold.h"

#include "Utf8.h"

namespace zarv {

namespace {

struct CaseRange {
  char32_t first;
  char32_t last;
  char32_t upperOfFirst;
};

// Lower-case letters of ASCII and code page 932 with their upper case.
const CaseRange LOWER_CASE[] = {
    {U'a', U'z', U'A'},
    {U'\u03B1', U'\u03C1', U'\u0391'},  // Greek alpha to rho
    {U'\u03C3', U'\u03C9', U'\u03A3'},  // Greek sigma to omega
    {U'\u0430', U'\u044F', U'\u0410'},  // Cyrillic a to ya
    {U'\u0451', U'\u0451', U'\u0401'},  // Cyrillic io
    {U'\u2170', U'\u2179', U'\u2160'},  // small Roman numerals one to ten
    {U'\uFF41', U'\uFF5A', U'\uFF21'},  // fullwidth Latin
};

}  // namespace

char32_t FoldCase(char32_t character) {
  for (const CaseRange& range : LOWER_CASE) {
    if (character >= range.first && character <= range.last) {
      return range.upperOfFirst + (character - range.first);
    }
  }
  return character;
}

std::u32string FoldCase(std::u32string_view characters) {
  std::u32string folded(characters);
  for (char32_t& character : folded) character = FoldCase(character);
  return folded;
}

bool SameIgnoringCase(std::string_view first, std::string_view second) {
  return FoldCase(DecodeUtf8(first)) == FoldCase(DecodeUtf8(second));
}

}  // namespace zarv
