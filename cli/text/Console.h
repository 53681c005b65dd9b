#pragma once
// Standard output carries only the listing, buffered; messages go to standard
// error at once, each as one line "zarv: ...".
#include <string_view>

namespace zarv {

void PrintOut(std::string_view text);
void FlushOut();
void PrintError(std::string_view message);
void PrintWarning(std::string_view message);

}  // namespace zarv
