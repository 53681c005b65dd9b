#include "Console.h"

#include <string>
#include <utility>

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
  if (Sink()) {
    Sink()(message);
    return;
  }
  std::string line = "zarv: ";
  line.append(message);
  line.push_back('\n');
  platform::WriteText(platform::Stream::Err, line);
}

void PrintWarning(std::string_view message) {
  std::string line = "warning: ";
  line.append(message);
  PrintError(line);
}

}  // namespace zarv
