#include "ManifestReader.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

#include "EntryLine.h"
#include "Hex.h"
#include "Manifest.h"
#include "ManifestValues.h"
#include "Messages.h"
#include "Paths.h"
#include "Platform.h"

namespace zarv {

using Json = nlohmann::json;

namespace {

// No value of a manifest is longer: a file name is at most 255 characters of
// at most three bytes, a reason a few words.
constexpr std::size_t MOST_TEXT_BYTES = 1024;
// No string of a manifest is longer as written, escapes included (six bytes
// for a character at most), nor a number or a word such as true.
constexpr std::size_t MOST_STRING_WRITTEN = 8 * MOST_TEXT_BYTES;
constexpr std::size_t MOST_WORD_WRITTEN = 64;
// A manifest nests four deep; what it does not know may nest a little more.
constexpr std::size_t MOST_DEPTH = 32;

[[noreturn]] void Malformed(const std::string& what) { throw std::invalid_argument(what); }

// A file read in pieces through the platform layer, for the JSON parser: as
// an iterator pair the parser reads it without a virtual call per character,
// and only one piece is ever held.
class FilePieces {
 public:
  explicit FilePieces(platform::File file) : file_(file) { Refill(); }
  // Text already in memory, read as the file would be.
  explicit FilePieces(std::string_view text) : text_(text), inMemory_(true) { Refill(); }
  FilePieces(const FilePieces&) = delete;
  FilePieces& operator=(const FilePieces&) = delete;
  platform::ErrorCode Error() const { return error_; }
  // The key the parser read last, for naming a value too long to be read.
  std::string* LastKey() { return &lastKey_; }

  class Iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    Iterator() = default;  // the end
    explicit Iterator(FilePieces* pieces)
        : pieces_(pieces->next_ == pieces->end_ ? nullptr : pieces) {}
    reference operator*() const { return *pieces_->next_; }
    Iterator& operator++() {
      pieces_->Pass(*pieces_->next_);
      if (++pieces_->next_ == pieces_->end_ && !pieces_->Refill()) pieces_ = nullptr;
      return *this;
    }
    // Only the end is ever compared with.
    bool operator==(const Iterator& other) const { return pieces_ == other.pieces_; }
    bool operator!=(const Iterator& other) const { return pieces_ != other.pieces_; }

   private:
    FilePieces* pieces_ = nullptr;
  };

  Iterator begin() { return Iterator(this); }
  Iterator end() { return Iterator(); }

 private:
  // Each character as the parser takes it: a string, number or word longer
  // than any that a manifest holds is refused before the parser holds it
  // whole, so a hostile manifest costs little more than one piece.
  void Pass(char c) {
    if (inString_) {
      if (escaped_) {
        escaped_ = false;
      } else if (c == '\\') {
        escaped_ = true;
      } else if (c == '"') {
        inString_ = false;
        return;
      }
      if (++length_ > MOST_STRING_WRITTEN) TooLong("string");
    } else if (c == '"') {
      inString_ = true;
      isValue_ = lastMark_ == ':';
      length_ = 0;
    } else if (c == '{' || c == '}' || c == '[' || c == ']' || c == ',' || c == ':') {
      lastMark_ = c;
      length_ = 0;
    } else if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
      length_ = 0;
    } else if (++length_ > MOST_WORD_WRITTEN) {
      isValue_ = lastMark_ == ':';
      TooLong("number");
    }
  }
  [[noreturn]] void TooLong(const char* what) const {
    if (isValue_) Malformed(QuotedName(lastKey_) + " is a " + what + " longer than any it can be");
    Malformed(std::string("a ") + what + " after " + QuotedName(lastKey_) +
              " is longer than any a manifest holds");
  }

  // False at the end of the file, or on an error.
  bool Refill() {
    if (inMemory_) {
      next_ = text_.data();
      end_ = next_ + text_.size();
      text_ = {};
      return next_ != end_;
    }
    std::size_t done = 0;
    if (error_ == platform::DONE)
      error_ = platform::ReadAt(file_, at_, piece_, sizeof piece_, &done);
    at_ += done;
    next_ = piece_;
    end_ = piece_ + done;
    return done != 0;
  }

  platform::File file_ = {};
  std::string_view text_;
  bool inMemory_ = false;
  std::uint64_t at_ = 0;
  platform::ErrorCode error_ = platform::DONE;
  const char* next_ = nullptr;
  const char* end_ = nullptr;
  char piece_[1 << 16];
  std::string lastKey_;
  bool inString_ = false;
  bool escaped_ = false;
  bool isValue_ = false;
  char lastMark_ = 0;
  std::size_t length_ = 0;  // of the string, number or word being read
};

Value ValueOf(const Json& object, const char* name) {
  Value value;
  if (!object.is_object() || !object.contains(name)) return value;
  const Json& member = object[name];
  value.kind = member.is_null()              ? Value::Null
               : member.is_boolean()         ? Value::Boolean
               : member.is_number_unsigned() ? Value::Unsigned
               : member.is_string()          ? Value::String
                                             : Value::Other;
  if (member.is_boolean()) value.boolean = member.get<bool>();
  if (member.is_number_unsigned()) value.number = member.get<std::uint64_t>();
  if (member.is_string()) value.text = member.get<std::string>();
  return value;
}

const Value& Present(const Value& value, const char* name) {
  if (value.kind == Value::Missing) Malformed(std::string("no \"") + name + "\"");
  return value;
}

const Json& Member(const Json& object, const char* name) {
  if (!object.is_object() || !object.contains(name)) Malformed(std::string("no \"") + name + "\"");
  return object[name];
}

std::uint64_t Number(const Value& value, const char* name, std::uint64_t most) {
  if (Present(value, name).kind != Value::Unsigned || value.number > most) {
    Malformed(std::string("\"") + name + "\" is no number up to " + std::to_string(most));
  }
  return value.number;
}

void Field(const Value& value, const char* name, std::uint8_t* field, std::size_t width) {
  const std::string& hex = Present(value, name).text;
  if (value.kind != Value::String || !BytesOfHex(hex, field, width)) {
    Malformed(std::string("\"") + name + "\" is not " + std::to_string(width) + " bytes of hex");
  }
}

// A plain name in the folder: a manifest never leads a read elsewhere.
const std::string& FileName(const Value& value, const char* member = "file") {
  const std::string& name = Present(value, member).text;
  // Only a separator or a drive's colon makes a path of more than its name.
  // One pass over the name: this runs for every entry.
  bool separator = false;
  bool colon = false;
  for (const char c : name) {
    separator = separator || c == '/' || c == '\\' || c == '\0';
    colon = colon || c == ':';
  }
  if (value.kind != Value::String || name.empty() || name == "." || name == ".." ||
      name.size() > MOST_TEXT_BYTES || separator || (colon && FileNameOf(name) != name)) {
    Malformed(std::string("\"") + member + "\" is no plain file name");
  }
  return name;
}

std::optional<ManifestSide> Side(const Json& object, const char* name) {
  const Json& value = Member(object, name);
  if (value.is_null()) return std::nullopt;
  return ManifestSide{FileName(ValueOf(value, "file")),
                      Number(ValueOf(value, "size"), "size", UINT64_MAX)};
}

void AddEntry(const EntryValues& values, ReadManifest* manifest) {
  // An entry out of its place would be packed in the wrong one.
  if (values.index.kind != Value::Missing &&
      Number(values.index, "index", UINT32_MAX) != manifest->entries.size()) {
    Malformed("entry " + std::to_string(manifest->entries.size()) + " has the \"index\" " +
              std::to_string(values.index.number));
  }
  if (values.reason.kind != Value::Missing &&
      (values.reason.kind != Value::String || values.reason.text.size() > MOST_TEXT_BYTES)) {
    Malformed("\"reason\" is no text of a few words");
  }
  ManifestEntry entry;
  Field(values.nameHex, "name_hex", entry.nameField, sizeof entry.nameField);
  entry.offset = static_cast<std::uint32_t>(Number(values.offset, "offset", UINT32_MAX));
  entry.size = static_cast<std::uint32_t>(Number(values.size, "size", UINT32_MAX));
  if (Present(values.written, "written").kind != Value::Boolean)
    Malformed("\"written\" is no boolean");
  entry.written = values.written.boolean;
  const std::uint32_t index = manifest->files.Add(FileName(values.file));
  if (!entry.written) {
    manifest->reasons.emplace_back(
        index, values.reason.kind == Value::String ? values.reason.text : "no reason given");
  }
  manifest->entries.push_back(entry);
}

void TakeHead(const Json& head, ReadManifest* manifest) {
  if (Number(ValueOf(head, "zarv_manifest"), "zarv_manifest", UINT64_MAX) != 1) {
    Malformed("its version is not 1");
  }
  // The archive's own names and sizes, where the manifest gives them.
  const Value indexFile = ValueOf(head, "index_file");
  if (indexFile.kind != Value::Missing) FileName(indexFile, "index_file");
  for (const auto& size : {std::make_pair("index_size", &manifest->indexSize),
                           std::make_pair("data_size", &manifest->dataSize)}) {
    const Value value = ValueOf(head, size.first);
    if (value.kind != Value::Missing) *size.second = Number(value, size.first, UINT64_MAX);
  }
  Field(ValueOf(head, "data_file_hex"), "data_file_hex", manifest->dataNameField,
        sizeof manifest->dataNameField);
  const Json& closing = Member(head, "closing");
  Field(ValueOf(closing, "name_hex"), "name_hex", manifest->closingNameField,
        sizeof manifest->closingNameField);
  manifest->closingOffset =
      static_cast<std::uint32_t>(Number(ValueOf(closing, "offset"), "offset", UINT32_MAX));
  manifest->dataBefore = Side(head, "data_before");
  manifest->dataAfter = Side(head, "data_after");
  manifest->indexTrailer = Side(head, "index_trailer");
  if (Number(ValueOf(head, "count"), "count", UINT64_MAX) != manifest->entries.size()) {
    Malformed("\"count\" is not the number of its entries");
  }
}

// Reads the document as it is parsed: the entries go straight into the
// manifest, each as soon as it closes, and everything else into a small tree.
// Building a tree for every entry would cost more than the rest of pack.
class ManifestHandler final : public nlohmann::json_sax<Json> {
 public:
  ManifestHandler(ReadManifest* manifest, std::string* lastKey)
      : manifest_(manifest), lastKey_(lastKey) {}
  Json TakeHead() { return std::move(head_); }

  bool null() override { return Scalar(Value::Null, nullptr); }
  bool boolean(bool value) override {
    if (InEntries()) {
      if (Value* slot = MemberSlot(Value::Boolean)) slot->boolean = value;
      return true;
    }
    return Put(value);
  }
  bool number_integer(number_integer_t value) override { return Scalar(Value::Other, value); }
  bool number_unsigned(number_unsigned_t value) override {
    if (InEntries()) {
      if (Value* slot = MemberSlot(Value::Unsigned)) slot->number = value;
      return true;
    }
    return Put(value);
  }
  bool number_float(number_float_t value, const string_t&) override {
    return Scalar(Value::Other, value);
  }
  bool string(string_t& value) override {
    if (InEntries()) {
      // Swapped, not moved: both strings keep their room for the next entry.
      if (Value* slot = MemberSlot(Value::String)) slot->text.swap(value);
      return true;
    }
    return Put(std::move(value));
  }
  bool binary(binary_t&) override { return Scalar(Value::Other, nullptr); }
  bool start_object(std::size_t) override { return Open(true); }
  bool start_array(std::size_t) override { return Open(false); }
  bool end_object() override { return Close(true); }
  bool end_array() override { return Close(false); }
  bool key(string_t& value) override {
    *lastKey_ = value;
    if (InEntries()) {
      // An entry's member is found once, by its key; nothing else there needs a key.
      if (depth_ == 3 && inRecord_) {
        slot_ = record_.Slot(value);
        if (slot_ != nullptr ? slot_->kind != Value::Missing : !Fresh(&unknown_, value))
          Twice(value);
      } else if (!Fresh(&others_.back(), value)) {
        Twice(value);
      }
      return true;
    }
    key_.swap(value);
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return false;
  }

 private:
  // Inside the array of entries: depth 2 is the array, 3 an entry's members.
  bool InEntries() const { return inEntries_ && depth_ >= 2; }

  template <typename Scalar_>
  bool Scalar(Value::Kind kind, Scalar_ value) {
    if (!InEntries()) return Put(Json(value));
    MemberSlot(kind);
    return true;
  }

  // The entry's member that the current key names, now of that kind; null
  // for anything that is not one of an entry's members.
  Value* MemberSlot(Value::Kind kind) {
    if (depth_ != 3 || !inRecord_) return nullptr;
    if (slot_ != nullptr) slot_->kind = kind;
    return slot_;
  }

  // A key twice in one object is refused: which of the two counts would be a
  // guess, and a manifest edited so is better not packed.
  [[noreturn]] static void Twice(const std::string& key) {
    Malformed(QuotedName(key) + " twice in one object");
  }
  // Adds key to the keys seen; false when it was there.
  static bool Fresh(std::vector<std::string>* seen, const std::string& key) {
    if (std::find(seen->begin(), seen->end(), key) != seen->end()) return false;
    seen->push_back(key);
    return true;
  }

  // The value in the tree, where it now is.
  Json* Place(Json value) {
    if (open_.empty()) {
      head_ = std::move(value);
      return &head_;
    }
    Json& container = *open_.back();
    if (container.is_object()) {
      if (container.contains(key_)) Twice(key_);
      Json& member = container[key_];
      member = std::move(value);
      return &member;
    }
    container.push_back(std::move(value));
    return &container.back();
  }
  bool Put(Json value) { return Place(std::move(value)) != nullptr; }

  // No container is made for an entry: that would be an allocation for each.
  bool Open(bool object) {
    if (depth_ == MOST_DEPTH) Malformed("nested more than " + std::to_string(MOST_DEPTH) + " deep");
    if (InEntries()) {
      if (depth_ == 2 && object) {
        record_.Clear();
        unknown_.clear();
        slot_ = nullptr;
        inRecord_ = true;
      } else {
        if (depth_ == 3 && inRecord_) MemberSlot(Value::Other);
        if (object) others_.emplace_back();
      }
      ++depth_;
      return true;
    }
    const bool entries = depth_ == 1 && key_ == "entries" && !object;
    open_.push_back(Place(object ? Json::object() : Json::array()));
    ++depth_;
    inEntries_ = entries;
    return true;
  }

  bool Close(bool object) {
    if (InEntries() && depth_ > 2) {
      if (depth_ == 3 && inRecord_) {
        AddEntry(record_, manifest_);
        inRecord_ = false;
      } else if (object) {
        others_.pop_back();
      }
      --depth_;
      return true;
    }
    inEntries_ = false;
    open_.pop_back();
    --depth_;
    return true;
  }

  ReadManifest* manifest_;
  std::string* lastKey_;
  Json head_;
  std::vector<Json*> open_;
  std::size_t depth_ = 0;
  bool inEntries_ = false;
  bool inRecord_ = false;
  std::string key_;
  EntryValues record_;
  Value* slot_ = nullptr;                         // of the entry's member whose key came last
  std::vector<std::string> unknown_;              // the entry's other keys
  std::vector<std::vector<std::string>> others_;  // the keys of objects within entries
};

// Runs read; false, with *why, for what it throws.
template <typename Read>
bool Caught(const Read& read, std::string* why) {
  try {
    read();
    return true;
  } catch (const std::invalid_argument& malformed) {
    *why = std::string("not a manifest of zarv: ") + malformed.what();
  } catch (const Json::exception&) {
    *why = "not valid JSON";
  }
  return false;
}

// The general parse of a whole document: the entries into the manifest,
// the rest into *head. False, with *why, for what is no manifest.
bool ParseDocument(FilePieces* pieces, ReadManifest* manifest, Json* head, std::string* why) {
  bool valid = false;
  const bool read = Caught(
      [&] {
        ManifestHandler handler(manifest, pieces->LastKey());
        valid = Json::sax_parse(pieces->begin(), pieces->end(), &handler);
        if (!valid) return;
        *head = handler.TakeHead();
        if (!head->is_object() || !Member(*head, "entries").is_array())
          Malformed("it holds no entries");
      },
      why);
  if (read && !valid) *why = "not valid JSON";
  return read && valid;
}

bool TakeHeadOf(const Json& head, ReadManifest* manifest, std::string* why) {
  return Caught([&] { TakeHead(head, manifest); }, why);
}

// The file's lines, each without its newline, as long as none is longer than
// any line of a manifest can be.
class Lines {
 public:
  explicit Lines(platform::File file) : file_(file), buffer_(PIECE) {}

  // False at the end, or on a failure.
  bool Next(std::string_view* line) {
    for (;;) {
      const char* start = buffer_.data() + begin_;
      const std::size_t held = end_ - begin_;
      if (const void* newline = std::memchr(start, '\n', held)) {
        const std::size_t length =
            static_cast<std::size_t>(static_cast<const char*>(newline) - start);
        *line = std::string_view(start, length);
        begin_ += length + 1;
        failed_ = length > MOST_LINE;
        return !failed_;
      }
      if (held > MOST_LINE) {
        failed_ = true;
        return false;
      }
      if (atEnd_) {
        *line = std::string_view(start, held);
        begin_ = end_;
        return held != 0;
      }
      std::memmove(buffer_.data(), start, held);
      begin_ = 0;
      end_ = held;
      std::size_t done = 0;
      if (platform::ReadAt(file_, at_, buffer_.data() + end_, buffer_.size() - end_, &done) !=
          platform::DONE) {
        failed_ = true;
        return false;
      }
      at_ += done;
      end_ += done;
      atEnd_ = end_ < buffer_.size();
    }
  }
  bool Failed() const { return failed_; }

 private:
  static constexpr std::size_t PIECE = 1 << 16;
  // No string of a manifest is longer, so a line that is holds more than an entry.
  static constexpr std::size_t MOST_LINE = MOST_STRING_WRITTEN;

  platform::File file_;
  std::vector<char> buffer_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  std::uint64_t at_ = 0;
  bool atEnd_ = false;
  bool failed_ = false;
};

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// A manifest laid out as extract writes it (Manifest.h). Its head is read by the general
// parser, its entries line by line by a fast one. False for anything else,
// and for any fault: the general parse from the start then reads it, and
// says what is wrong, exactly as for any manifest.
bool ReadLaidOut(platform::File file, ReadManifest* manifest) {
  if (!EntryLineReader::Available()) return false;
  Lines lines(file);
  std::string_view line;
  const std::string alone = "{" + std::string(ENTRIES_OPEN.substr(1));  // a head of no other member
  if (!lines.Next(&line) || !(EndsWith(line, ENTRIES_OPEN) || EndsWith(line, alone))) return false;
  // Closed here, the "[" can only be the entries' own: nested deeper, "]}"
  // would not end the document.
  const std::string headText = std::string(line).append(ENTRIES_CLOSE);
  FilePieces headPieces(headText);
  Json head;
  std::string why;
  if (!ParseDocument(&headPieces, manifest, &head, &why) || !manifest->entries.empty() ||
      !head["entries"].empty()) {
    return false;
  }
  EntryLineReader reader;
  EntryValues values;
  for (bool last = false; !last;) {
    if (!lines.Next(&line)) return false;
    last = EndsWith(line, ENTRIES_CLOSE);
    if (!last && !EndsWith(line, ENTRY_SEPARATOR)) return false;
    line.remove_suffix(last ? ENTRIES_CLOSE.size() : ENTRY_SEPARATOR.size());
    if (!reader.Read(line, &values)) return false;
    try {
      AddEntry(values, manifest);
    } catch (const std::invalid_argument&) {
      return false;
    }
  }
  while (lines.Next(&line)) {
    if (line.find_first_not_of(" \t\r") != std::string_view::npos) return false;
  }
  return !lines.Failed() && TakeHeadOf(head, manifest, &why);
}

}  // namespace

bool ReadManifestFile(const std::string& path, ReadManifest* manifest, std::string* why) {
  platform::OwnedFile file;
  const platform::ErrorCode error = platform::OpenForReading(path, file.Receive());
  if (error != platform::DONE) {
    *why = platform::DescribeError(error);
    return false;
  }
  if (ReadLaidOut(file.Get(), manifest)) return true;
  *manifest = ReadManifest();
  FilePieces pieces(file.Get());
  Json head;
  bool read = ParseDocument(&pieces, manifest, &head, why) && TakeHeadOf(head, manifest, why);
  if (pieces.Error() != platform::DONE) {
    *why = platform::DescribeError(pieces.Error());
    read = false;
  }
  return read;
}

}  // namespace zarv
