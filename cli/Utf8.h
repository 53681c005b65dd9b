#pragma once
// UTF-8, the text of every name and message inside zarv.
#include <string>
#include <string_view>

void AppendUtf8(std::string* text, char32_t character);
std::string EncodeUtf8(std::u32string_view characters);
// A byte that begins no valid sequence reads as U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
