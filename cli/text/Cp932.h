#pragma once
// Entry and data-file names are code page 932 bytes. Decoding goes character
// by character from the first byte; a byte that forms no character there is
// kept as NO_TEXT, so each use decides what it becomes.
#include <cstddef>
#include <string>
#include <string_view>

namespace zarv {

constexpr char32_t NO_TEXT = 0x110000;  // beyond Unicode, so never a character

bool IsCp932LeadByte(unsigned char byte);
std::u32string DecodeCp932(const unsigned char* bytes, std::size_t count);
bool HoldsNoText(const std::u32string& decoded);
// The name as text: U+FFFD for each byte that is no text.
std::string NameText(const std::u32string& decoded);

// The name's code page 932 bytes, as Windows' WideCharToMultiByte encodes them
// with WC_NO_BEST_FIT_CHARS; false, with the first character it cannot encode
// exactly, where there is one.
bool EncodeCp932(std::u32string_view name, std::string* bytes, char32_t* refused);

}  // namespace zarv
