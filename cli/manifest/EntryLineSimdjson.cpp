/*
 * Reads one entry line into EntryValues with simdjson's on-demand parser. Read first refuses lines
 * holding escapes, control characters or invalid UTF-8, then copies the line into a padded buffer
 * and walks the object's members once, each going to the slot its key selects. The parser and
 * buffer are reused from line to line, so one reader handles one line at a time.
 */
#include <simdjson.h>

#include <utility>
#include <vector>

#include "EntryLine.h"

namespace zarv {

namespace {

// What the general parser would read differently, or refuse: an escape (its
// decoding is left to one parser), a control character.
bool HoldsEscapeOrControl(std::string_view line) {
  for (const char c : line) {
    if (c == '\\' || static_cast<unsigned char>(c) < 0x20) return true;
  }
  return false;
}

}  // namespace

struct EntryLineReader::Parser {
  simdjson::ondemand::parser json;
  std::vector<char> padded;  // the line, with the room past its end the parser reads
};

EntryLineReader::EntryLineReader() : parser_(std::make_unique<Parser>()) {}
// Defined here because unique_ptr needs the complete Parser type to destroy it.
EntryLineReader::~EntryLineReader() = default;

bool EntryLineReader::Available() { return true; }

bool EntryLineReader::Read(std::string_view line, EntryValues* values) {
  if (HoldsEscapeOrControl(line) || !simdjson::validate_utf8(line.data(), line.size()))
    return false;
  std::vector<char>& padded = parser_->padded;
  padded.assign(line.begin(), line.end());
  // simdjson may read past the end of its input, so the buffer is longer than the line; iterate
  // still gets the line's own length as the JSON.
  padded.resize(line.size() + simdjson::SIMDJSON_PADDING, '\0');
  simdjson::ondemand::document document;
  simdjson::ondemand::object object;
  if (parser_->json.iterate(padded.data(), line.size(), padded.size()).get(document) ||
      document.get_object().get(object)) {
    return false;
  }
  // Slots must start as Missing for the duplicate test below. A return of false after this point
  // can leave some slots filled, so the values count only when Read returns true.
  values->Clear();
  for (auto member : object) {
    simdjson::ondemand::field field;
    std::string_view key;
    // On-demand parsing only moves forward, so the key is taken before the value.
    if (std::move(member).get(field) || field.unescaped_key().get(key)) return false;
    Value* slot = values->Slot(key);
    // A null slot is an unknown key; a slot no longer Missing is a repeated one, such as a second
    // "size".
    if (slot == nullptr || slot->kind != Value::Missing) return false;
    simdjson::ondemand::value& value = field.value();
    if (slot == &values->written) {
      if (value.get_bool().get(slot->boolean)) return false;
      slot->kind = Value::Boolean;
    } else if (slot == &values->index || slot == &values->offset || slot == &values->size) {
      if (value.get_uint64().get(slot->number)) return false;
      slot->kind = Value::Unsigned;
    } else {
      std::string_view text;
      if (value.get_string().get(text)) return false;
      // Copied, because text points into memory that the next line overwrites.
      slot->text.assign(text);
      slot->kind = Value::String;
    }
  }
  // Nothing may follow the object.
  return document.current_location().error() == simdjson::OUT_OF_BOUNDS;
}

}  // namespace zarv
