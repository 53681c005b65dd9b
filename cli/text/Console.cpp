#include "Console.h"

#include <string>

#include "Platform.h"

namespace zarv {

namespace {

const std::size_t OUT_BUFFER = 1u << 16;

std::string& OutBuffer() {
  static std::string buffer;
  return buffer;
}

bool quiet = false;

std::vector<RunMessage>& Kept() {
  static std::vector<RunMessage> messages;
  return messages;
}

void PrintMessage(std::string_view prefix, std::string_view message) {
  std::string line = "zarv: ";
  line.append(prefix);
  line.append(message);
  line.push_back('\n');
  platform::WriteText(platform::Stream::Err, line);
}

}  // namespace

void PrintOut(std::string_view text) {
  std::string& buffer = OutBuffer();
  buffer.append(text);
  if (buffer.size() >= OUT_BUFFER) FlushOut();
}

void FlushOut() {
  std::string& buffer = OutBuffer();
  if (buffer.empty()) return;
  platform::WriteText(platform::Stream::Out, buffer);
  buffer.clear();
}

void PrintError(std::string_view message) {
  Kept().push_back({true, "", std::string(message)});
  PrintMessage("", message);
}

void PrintNotice(std::string_view severity, std::string_view message, bool error) {
  Kept().push_back({error, std::string(severity), std::string(message)});
  if (!error && quiet) return;
  PrintMessage(std::string(severity) + ": ", message);
}

void PrintWarning(std::string_view message) { PrintNotice("warning", message, false); }

void PrintLineToErr(std::string_view line) {
  std::string text(line);
  text.push_back('\n');
  platform::WriteText(platform::Stream::Err, text);
}

void SetQuiet(bool on) { quiet = on; }

const std::vector<RunMessage>& RunMessages() { return Kept(); }

}  // namespace zarv
