#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zarv {

// Two lower-case digits per byte.
std::string HexOf(const std::uint8_t* bytes, std::size_t count);
void AppendHex(std::string* hex, const std::uint8_t* bytes, std::size_t count);
// The count bytes that hex spells in that form; false for any other text.
bool BytesOfHex(std::string_view hex, std::uint8_t* bytes, std::size_t count);

}  // namespace zarv
