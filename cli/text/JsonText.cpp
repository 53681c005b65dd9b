/*
 * Writes a text as a JSON string and works out the length of the result beforehand; the two
 * functions must treat each byte alike, or that length is wrong.
 */
#include "JsonText.h"

namespace zarv {

void AppendJsonString(std::string* json, std::string_view text) {
  static const char digits[] = "0123456789abcdef";
  json->push_back('"');
  // Names are mostly plain: their runs of plain bytes go in whole.
  std::size_t plain = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char byte = static_cast<unsigned char>(text[i]);
    // Bytes from 0x80 up pass unchanged, so multi-byte UTF-8 characters stay whole.
    if (byte >= 0x20 && byte != '"' && byte != '\\') continue;
    json->append(text.data() + plain, i - plain);
    plain = i + 1;
    if (byte >= 0x20) {
      json->push_back('\\');
      json->push_back(static_cast<char>(byte));
    } else {
      json->append("\\u00");
      json->push_back(digits[byte >> 4]);
      json->push_back(digits[byte & 0x0F]);
    }
  }
  json->append(text.data() + plain, text.size() - plain);
  json->push_back('"');
}

std::size_t JsonStringLength(std::string_view text) {
  std::size_t length = 2;
  for (char c : text) {
    const unsigned char byte = static_cast<unsigned char>(c);
    // For a"b this adds 1 + 2 + 1 to the two quotes, 6 bytes in all.
    length += byte < 0x20 ? 6 : c == '"' || c == '\\' ? 2 : 1;
  }
  return length;
}

}  // namespace zarv
