#pragma once
// Small pieces that every message is made of.
#include <cstdint>
#include <string>
#include <string_view>

namespace zarv {

std::string Quoted(std::string_view text);
// Typed text in quotes, each control character or byte that is no UTF-8 as
// U+FFFD, so that no argument can drive a terminal.
std::string QuotedTyped(std::string_view typed);
// "1 byte", "300 bytes".
std::string Bytes(std::uint64_t count);
// "1 entry", "2 entries".
std::string Counted(std::uint64_t count, const char* one, const char* many);
// "1.5 MiB" and the like, for amounts a person reads.
std::string Amount(std::uint64_t bytes);

}  // namespace zarv
