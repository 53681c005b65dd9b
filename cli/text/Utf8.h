#pragma once
// text/, on platform/: UTF-8 (here), code page 932, case folding, safe names,
// patterns, name pools and indexes, hex, JSON text, paths, console, messages.
//
// UTF-8, the text of every name and message inside zarv.
#include <string>
#include <string_view>

namespace zarv {

void AppendUtf8(std::string* text, char32_t character);
std::string EncodeUtf8(std::u32string_view characters);
// A byte that begins no valid sequence reads as U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
// The length of the sequence at text[at], with its character; 0 for a byte
// that begins no valid sequence.
std::size_t NextUtf8(std::string_view text, std::size_t at, char32_t* character);

}  // namespace zarv
