#include "Console.h"

#include <string>
#include <utility>

#include "Messages.h"
#include "Platform.h"

namespace zarv {

namespace {

const std::size_t OUT_BUFFER = 1u << 16;

std::string& OutBuffer() {
  static std::string buffer;
  return buffer;
}

MessageSink& Sink() {
  static MessageSink sink;
  return sink;
}

}  // namespace

void SetMessageSink(MessageSink sink) { Sink() = std::move(sink); }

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
  // Names in a message are escaped already; this keeps anything else that
  // reached it from breaking the line.
  const std::string escaped = Escaped(message, false);
  if (Sink()) {
    Sink()(escaped);
    return;
  }
  std::string line = "zarv: " + escaped;
  line.push_back('\n');
  platform::WriteText(platform::Stream::Err, line);
}

void PrintWarning(std::string_view message) {
  std::string line = "warning: ";
  line.append(message);
  PrintError(line);
}

}  // namespace zarv
