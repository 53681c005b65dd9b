#pragma once
// Names that differ only in case are one name to Windows. Comparing ignores
// case by Unicode's simple upper-case mapping, from one table on both builds,
// for every character that code page 932 can give.
#include <string>
#include <string_view>

namespace zarv {

char32_t FoldCase(char32_t character);
std::u32string FoldCase(std::u32string_view characters);
// Both UTF-8 texts, compared ignoring case.
bool SameIgnoringCase(std::string_view first, std::string_view second);

}  // namespace zarv
