/*
 * Holds the process's console state: the output buffer, the message sink, the messages kept and
 * whether notes are silenced. Listing text gathers in the buffer until it is large or flushed,
 * while messages are recorded first and then go to the sink or standard error. EndRun resets all
 * of this but the sink, which outlives a run.
 */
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

bool quiet = false;

std::vector<RunMessage>& Kept() {
  static std::vector<RunMessage> messages;
  return messages;
}

void PrintMessage(std::string_view prefix, std::string_view message) {
  // Names in a message are escaped already; this keeps anything else that
  // reached it from breaking the line.
  std::string line(prefix);
  line.append(Escaped(message, false));
  if (Sink()) {
    Sink()(line);
    return;
  }
  line.insert(0, "zarv: ");
  line.push_back('\n');
  platform::WriteText(platform::Stream::Err, line);
}

}  // namespace

void SetMessageSink(MessageSink sink) { Sink() = std::move(sink); }

void PrintOut(std::string_view text) {
  std::string& buffer = OutBuffer();
  buffer.append(text);
  // The size is checked after the append, so a long text is never split and the buffer may pass
  // 65536 bytes for a moment.
  if (buffer.size() >= OUT_BUFFER) FlushOut();
}

void FlushOut() {
  std::string& buffer = OutBuffer();
  if (buffer.empty()) return;
  platform::WriteText(platform::Stream::Out, buffer);
  buffer.clear();
}

void PrintError(std::string_view message) {
  Kept().push_back({Weight::Error, std::string(message)});
  PrintMessage("", message);
}

const char* WeightName(Weight weight) {
  switch (weight) {
    case Weight::Error:
      return "error";
    case Weight::Warning:
      return "warning";
    case Weight::Note:
      return "note";
  }
  return "";
}

void PrintNotice(Weight weight, std::string_view message) {
  // Kept before the quiet check, so a silenced note still reaches RunMessages.
  Kept().push_back({weight, std::string(message)});
  if (weight == Weight::Note && quiet) return;
  PrintMessage(std::string(WeightName(weight)) + ": ", message);
}

void PrintWarning(std::string_view message) { PrintNotice(Weight::Warning, message); }

void PrintLineToErr(std::string_view line) {
  std::string text = Escaped(line, false);
  text.push_back('\n');
  platform::WriteText(platform::Stream::Err, text);
}

void SetQuiet(bool on) { quiet = on; }

void EndRun() {
  FlushOut();
  // Swapping with an empty vector also gives up the memory, which clear would keep.
  std::vector<RunMessage>().swap(Kept());
  quiet = false;
}

const std::vector<RunMessage>& RunMessages() { return Kept(); }

}  // namespace zarv
