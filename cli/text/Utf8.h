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

}  // namespace zarv
