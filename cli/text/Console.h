#pragma once
// Standard output carries only the listing, buffered; messages go to standard
// error at once, each as one line "zarv: ...".
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zarv {

void PrintOut(std::string_view text);
void FlushOut();
void PrintError(std::string_view message);
void PrintWarning(std::string_view message);
enum class Weight { Error, Warning, Note };
// "zarv: error: message", "zarv: warning: ..." or "zarv: note: ...".
void PrintNotice(Weight weight, std::string_view message);
// A line on standard error as it is, without "zarv: ": a file -v names.
void PrintLineToErr(std::string_view line);

// -q: notes are kept but not printed; warnings and errors always are.
void SetQuiet(bool quiet);
struct RunMessage {
  Weight weight = Weight::Error;
  std::string text;  // without "zarv: " and the weight
};
const char* WeightName(Weight weight);
// Every error, warning and note of the run so far, for a closing JSON document.
const std::vector<RunMessage>& RunMessages();
// Ends a run: its output handed on, its messages let go and -q off, so a
// second run in the same process starts as the first did.
void EndRun();

// A program without a console (a window) takes the messages instead: each
// without the "zarv: " in front and the line's end. An empty sink restores
// standard error.
using MessageSink = std::function<void(std::string_view message)>;
void SetMessageSink(MessageSink sink);

}  // namespace zarv
