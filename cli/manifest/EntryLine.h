#pragma once
// One entry of a manifest, on a line of its own as extract writes it, read by
// a fast JSON parser where the build has one (natively, simdjson).
#include <cstddef>
#include <memory>
#include <string_view>

#include "ManifestValues.h"

namespace zarv {

class EntryLineReader {
 public:
  EntryLineReader();
  ~EntryLineReader();
  EntryLineReader(const EntryLineReader&) = delete;
  EntryLineReader& operator=(const EntryLineReader&) = delete;

  // Whether this build reads entry lines at all.
  static bool Available();

  // True only for one object of an entry's members, each once and of its
  // kind: numbers unsigned, "written" a boolean, the rest strings without
  // escapes or control characters, all of it valid UTF-8. Anything else is
  // left to the general parser, which also says what is wrong with it.
  bool Read(std::string_view line, EntryValues* values);

 private:
  struct Parser;
  std::unique_ptr<Parser> parser_;
};

}  // namespace zarv
