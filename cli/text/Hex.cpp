/*
 * Turns bytes into hexadecimal digits and back, high digit first; reading accepts just what
 * writing gives, so upper-case digits are refused.
 */
#include "Hex.h"

namespace zarv {

void AppendHex(std::string* hex, const std::uint8_t* bytes, std::size_t count) {
  static const char digits[] = "0123456789abcdef";
  const std::size_t start = hex->size();
  hex->resize(start + count * 2);
  char* at = &(*hex)[start];
  for (std::size_t i = 0; i < count; ++i) {
    *at++ = digits[bytes[i] >> 4];
    *at++ = digits[bytes[i] & 0x0F];
  }
}

std::string HexOf(const std::uint8_t* bytes, std::size_t count) {
  std::string hex;
  AppendHex(&hex, bytes, count);
  return hex;
}

static int DigitValue(char digit) {
  if (digit >= '0' && digit <= '9') return digit - '0';
  if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
  return -1;
}

bool BytesOfHex(std::string_view hex, std::uint8_t* bytes, std::size_t count) {
  // The exact length keeps the loop below within hex.
  if (hex.size() != count * 2) return false;
  for (std::size_t i = 0; i < count; ++i) {
    const int high = DigitValue(hex[2 * i]);
    const int low = DigitValue(hex[2 * i + 1]);
    // Bytes before a bad digit are already written, so on false the output may be partly filled.
    if (high < 0 || low < 0) return false;
    // "a7" gives 10 << 4 | 7, which is 167.
    bytes[i] = static_cast<std::uint8_t>(high << 4 | low);
  }
  return true;
}

}  // namespace zarv
