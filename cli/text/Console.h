#pragma once
// Standard output carries only the listing, buffered; messages go to standard
// error at once, each as one line "zarv: ...".
#include <string>
#include <string_view>
#include <vector>

namespace zarv {

void PrintOut(std::string_view text);
void FlushOut();
void PrintError(std::string_view message);
void PrintWarning(std::string_view message);
// "zarv: SEVERITY: message"; a warning or note unless error, which -q keeps
// from standard error.
void PrintNotice(std::string_view severity, std::string_view message, bool error);
// A line on standard error as it is, without "zarv: ": a file -v names.
void PrintLineToErr(std::string_view line);

// -q: warnings are kept but not printed; errors always are.
void SetQuiet(bool quiet);
struct RunMessage {
  bool error = false;
  std::string severity;  // "" for an error of the command itself
  std::string text;      // without "zarv: " and the severity
};
// Every error and warning of the run so far, for a closing JSON document.
const std::vector<RunMessage>& RunMessages();

}  // namespace zarv
