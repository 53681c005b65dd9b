#pragma once
// zarv's texts are UTF-8; the window's are UTF-16.
#include <string>
#include <string_view>

std::wstring WideOf(std::string_view utf8);
std::string Utf8Of(std::wstring_view wide);
// A text of the resources in the user's UI language.
std::wstring LoadText(unsigned id);
// The resource text id with its %u and %ls filled in.
std::wstring FormatText(unsigned id, ...);
