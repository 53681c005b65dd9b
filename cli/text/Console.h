#pragma once
// Standard output carries only the listing, buffered; messages go to standard
// error at once, each as one line "zarv: ...".
#include <functional>
#include <string_view>

namespace zarv {

void PrintOut(std::string_view text);
void FlushOut();
void PrintError(std::string_view message);
void PrintWarning(std::string_view message);

// A program without a console (a window) takes the messages instead: each
// without the "zarv: " in front and the line's end. An empty sink restores
// standard error.
using MessageSink = std::function<void(std::string_view message)>;
void SetMessageSink(MessageSink sink);

}  // namespace zarv
