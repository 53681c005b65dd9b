#include "JsonText.h"

namespace zarv {

void AppendJsonString(std::string* json, std::string_view text) {
  static const char digits[] = "0123456789abcdef";
  json->push_back('"');
  for (char c : text) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      json->push_back('\\');
      json->push_back(c);
    } else if (byte < 0x20) {
      json->append("\\u00");
      json->push_back(digits[byte >> 4]);
      json->push_back(digits[byte & 0x0F]);
    } else {
      json->push_back(c);
    }
  }
  json->push_back('"');
}

}  // namespace zarv
