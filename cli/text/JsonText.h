#pragma once
// JSON pieces written directly, for the documents that hold one object per
// entry: building 65,535 objects in a JSON library first costs more than the
// writing itself.
#include <string>
#include <string_view>

namespace zarv {

// text as a JSON string, quotes included; text is valid UTF-8.
void AppendJsonString(std::string* json, std::string_view text);
// How many bytes AppendJsonString appends for text.
std::size_t JsonStringLength(std::string_view text);

}  // namespace zarv
