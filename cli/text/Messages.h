#pragma once
// Small pieces that every message is made of.
#include <cstdint>
#include <string>
#include <string_view>

namespace zarv {

std::string Quoted(std::string_view text);
// "1 byte", "300 bytes".
std::string Bytes(std::uint64_t count);
// "1 entry", "2 entries".
std::string Counted(std::uint64_t count, const char* one, const char* many);
// "1.5 MiB" and the like, for amounts a person reads.
std::string Amount(std::uint64_t bytes);

}  // namespace zarv
