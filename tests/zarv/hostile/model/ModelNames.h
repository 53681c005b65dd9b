#pragma once
// How the rules say an entry's name bytes become a name and a file name,
// written out again, plainly, for the tests: one character at a time, with
// glibc's iconv for the pairs and towupper for case.
#include <cstdint>
#include <string>

#include "ByteString.h"  // Hex

namespace model {

// A position whose byte forms no character: beyond Unicode, so it equals no
// character of a name or a pattern.
constexpr char32_t NOT_TEXT = 0x110000;

// The field's bytes up to its first NUL, read from its first byte on.
std::u32string Decode(const std::string& bytes);
bool AllText(const std::u32string& name);

std::string Utf8(const std::u32string& name);  // NOT_TEXT as U+FFFD
std::u32string FromUtf8(const std::string& text);

// Rules 1-3: the name as a file name, NOT_TEXT as '_'.
std::u32string SafeFileName(const std::u32string& name);
// Rules 1-3 changed more than the bytes that are no text.
bool Renamed(const std::u32string& name);
// The part before the first dot, less trailing spaces, names a device.
bool NamesDevice(const std::u32string& name);
// Rule 4's " (n)".
std::u32string WithNumber(const std::u32string& name, std::uint32_t number);
// Each character by its simple upper-case mapping.
std::u32string Upper(const std::u32string& name);
bool SameIgnoringCase(const std::string& a, const std::string& b);  // UTF-8 names
// `*` any characters, `?` one, ignoring case.
bool Matches(const std::u32string& pattern, const std::u32string& name);

}  // namespace model
