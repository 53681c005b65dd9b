#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Two lower-case digits per byte.
std::string HexOf(const std::uint8_t* bytes, std::size_t count);
