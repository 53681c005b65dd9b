#include "ManifestReader.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "Hex.h"
#include "Paths.h"
#include "Platform.h"

namespace zarv {

using Json = nlohmann::json;

namespace {

// A file read in pieces through the platform layer, for the JSON parser: as
// an iterator pair the parser reads it without a virtual call per character,
// and only one piece is ever held.
class FilePieces {
 public:
  explicit FilePieces(platform::File file) : file_(file) { Refill(); }
  FilePieces(const FilePieces&) = delete;
  FilePieces& operator=(const FilePieces&) = delete;
  platform::ErrorCode Error() const { return error_; }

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
  // False at the end of the file, or on an error.
  bool Refill() {
    std::size_t done = 0;
    if (error_ == platform::DONE)
      error_ = platform::ReadAt(file_, at_, piece_, sizeof piece_, &done);
    at_ += done;
    next_ = piece_;
    end_ = piece_ + done;
    return done != 0;
  }

  platform::File file_;
  std::uint64_t at_ = 0;
  platform::ErrorCode error_ = platform::DONE;
  const char* next_ = nullptr;
  const char* end_ = nullptr;
  char piece_[1 << 16];
};

[[noreturn]] void Malformed(const std::string& what) { throw std::invalid_argument(what); }

// A member's value, as far as a manifest's members can be checked.
struct Value {
  enum Kind { Missing, Null, Boolean, Unsigned, String, Other };
  Kind kind = Missing;
  bool boolean = false;
  std::uint64_t number = 0;
  std::string text;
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
const std::string& FileName(const Value& value) {
  const std::string& name = Present(value, "file").text;
  // Only a separator or a drive's colon makes a path of more than its name.
  if (value.kind != Value::String || name.empty() || name == "." || name == ".." ||
      name.find_first_of("/\\") != std::string::npos ||
      (name.find(':') != std::string::npos && FileNameOf(name) != name)) {
    Malformed("\"file\" is no plain file name");
  }
  return name;
}

std::optional<ManifestSide> Side(const Json& object, const char* name) {
  const Json& value = Member(object, name);
  if (value.is_null()) return std::nullopt;
  return ManifestSide{FileName(ValueOf(value, "file")),
                      Number(ValueOf(value, "size"), "size", UINT64_MAX)};
}

// The members of one entry that a manifest gives.
struct EntryValues {
  Value nameHex, offset, size, file, written, reason;

  // Only the kinds: each text keeps its room, and is read only as a String.
  void Clear() {
    for (Value* value : {&nameHex, &offset, &size, &file, &written, &reason})
      value->kind = Value::Missing;
  }

  // As views, each comparison is first of the lengths.
  Value* Slot(std::string_view key) {
    if (key == "name_hex") return &nameHex;
    if (key == "offset") return &offset;
    if (key == "size") return &size;
    if (key == "file") return &file;
    if (key == "written") return &written;
    if (key == "reason") return &reason;
    return nullptr;
  }
};

void AddEntry(const EntryValues& values, ReadManifest* manifest) {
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
  for (const auto& size : {std::make_pair("index_size", &manifest->indexSize),
                           std::make_pair("data_size", &manifest->dataSize)}) {
    const Value value = ValueOf(head, size.first);
    if (value.kind == Value::Unsigned) *size.second = value.number;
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
  explicit ManifestHandler(ReadManifest* manifest) : manifest_(manifest) {}
  const Json& Head() const { return head_; }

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
    Malformed("\"" + key + "\" twice in one object");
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

}  // namespace

bool ReadManifestFile(const std::string& path, ReadManifest* manifest, std::string* why) {
  platform::OwnedFile file;
  const platform::ErrorCode error = platform::OpenForReading(path, file.Receive());
  if (error != platform::DONE) {
    *why = platform::DescribeError(error);
    return false;
  }
  FilePieces pieces(file.Get());
  bool read = true;
  try {
    ManifestHandler handler(manifest);
    if (!Json::sax_parse(pieces.begin(), pieces.end(), &handler)) {
      *why = "not valid JSON";
      read = false;
    } else {
      const Json& head = handler.Head();
      if (!head.is_object() || !Member(head, "entries").is_array())
        Malformed("it holds no entries");
      TakeHead(head, manifest);
    }
  } catch (const std::invalid_argument& malformed) {
    *why = std::string("not a manifest of zarv: ") + malformed.what();
    read = false;
  } catch (const Json::exception&) {
    *why = "not valid JSON";
    read = false;
  }
  if (pieces.Error() != platform::DONE) {
    *why = platform::DescribeError(pieces.Error());
    read = false;
  }
  return read;
}

}  // namespace zarv
