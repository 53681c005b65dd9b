/*
 * Reads a manifest from disk into a ReadManifest and checks each value it takes. ReadManifestFile
 * parses the JSON as a stream, and the parser's callback hands each entry to AddEntry, so the
 * entries are in the manifest before TakeHead sees the members around them. A failed check throws
 * std::invalid_argument, through the parser if need be, and ReadManifestFile turns it into *why
 * and false. By then the manifest may be partly filled, so it counts only after true.
 */
#include "ManifestReader.h"

#include <cstring>
#include <istream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <streambuf>

#include "Paths.h"
#include "platform/Platform.h"

using Json = nlohmann::json;

namespace {

// A file read in pieces through the platform layer, for the JSON parser.
class FileBuffer : public std::streambuf {
 public:
  explicit FileBuffer(platform::File file) : file_(file) {}
  platform::ErrorCode Error() const { return error_; }

 protected:
  // A failed read looks like the end of the file to the parser. Its code stays in error_, which
  // stops further reads and which ReadManifestFile asks for afterwards.
  int_type underflow() override {
    std::size_t done = 0;
    if (error_ == platform::DONE) error_ = platform::ReadAt(file_, at_, piece_, sizeof piece_, &done);
    if (done == 0) return traits_type::eof();
    at_ += done;
    setg(piece_, piece_, piece_ + done);
    // to_int_type keeps a byte 0xFF apart from eof(), which a signed char of -1 would equal.
    return traits_type::to_int_type(piece_[0]);
  }

 private:
  platform::File file_;
  std::uint64_t at_ = 0;
  platform::ErrorCode error_ = platform::DONE;
  char piece_[1 << 16];
};

[[noreturn]] void Malformed(const std::string& what) { throw std::invalid_argument(what); }

const Json& Member(const Json& object, const char* name) {
  // Checked first, because operator[] on a const object must not be given a missing key.
  if (!object.is_object() || !object.contains(name)) Malformed(std::string("no \"") + name + "\"");
  return object[name];
}

std::uint64_t Number(const Json& object, const char* name, std::uint64_t most) {
  const Json& value = Member(object, name);
  // Negative numbers and fractions are refused too. With most at UINT32_MAX, the casts to 32 bits
  // in AddEntry and TakeHead lose nothing.
  if (!value.is_number_unsigned() || value.get<std::uint64_t>() > most) {
    Malformed(std::string("\"") + name + "\" is no number up to " + std::to_string(most));
  }
  return value.get<std::uint64_t>();
}

// Upper-case digits give -1: only the form that HexOf writes is read.
int HexDigit(char digit) {
  if (digit >= '0' && digit <= '9') return digit - '0';
  if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
  return -1;
}

void Field(const Json& object, const char* name, std::uint8_t* field, std::size_t width) {
  const Json& value = Member(object, name);
  const std::string hex = value.is_string() ? value.get<std::string>() : std::string();
  // The length is checked before any digit is read, so the loop stays inside hex. For width 2,
  // "8f01" gives 0x8F and 0x01, while "8f0" fails at once.
  bool valid = hex.size() == width * 2;
  for (std::size_t i = 0; valid && i < width; ++i) {
    const int high = HexDigit(hex[2 * i]);
    const int low = HexDigit(hex[2 * i + 1]);
    valid = high >= 0 && low >= 0;
    if (valid) field[i] = static_cast<std::uint8_t>(high << 4 | low);
  }
  if (!valid) {
    Malformed(std::string("\"") + name + "\" is not " + std::to_string(width) + " bytes of hex");
  }
}

// A plain name in the folder: a manifest never leads a read elsewhere.
std::string FileName(const Json& object) {
  const Json& value = Member(object, "file");
  const std::string name = value.is_string() ? value.get<std::string>() : std::string();
  // Both separators are refused on every system, wherever FileNameOf splits.
  if (name.empty() || name == "." || name == ".." || FileNameOf(name) != name ||
      name.find_first_of("/\\") != std::string::npos) {
    Malformed("\"file\" is no plain file name");
  }
  return name;
}

std::optional<ManifestSide> Side(const Json& object, const char* name) {
  const Json& value = Member(object, name);
  // A null says that there is no such side; a missing member is an error, thrown by Member.
  if (value.is_null()) return std::nullopt;
  return ManifestSide{FileName(value), Number(value, "size", UINT64_MAX)};
}

void AddEntry(const Json& object, ReadManifest* manifest) {
  ManifestEntry entry;
  Field(object, "name_hex", entry.nameField, sizeof entry.nameField);
  entry.offset = static_cast<std::uint32_t>(Number(object, "offset", UINT32_MAX));
  entry.size = static_cast<std::uint32_t>(Number(object, "size", UINT32_MAX));
  const Json& written = Member(object, "written");
  if (!written.is_boolean()) Malformed("\"written\" is no boolean");
  entry.written = written.get<bool>();
  // One name is added per entry, in entry order, because TakeManifest looks a name up by its
  // entry's index.
  const std::uint32_t k = manifest->files.Add(FileName(object));
  if (!entry.written) {
    const bool given = object.contains("reason") && object["reason"].is_string();
    manifest->reasons.emplace_back(k, given ? object["reason"].get<std::string>() : "no reason given");
  }
  manifest->entries.push_back(entry);
}

void TakeHead(const Json& head, ReadManifest* manifest) {
  if (Number(head, "zarv_manifest", UINT64_MAX) != 1) Malformed("its version is not 1");
  Field(head, "data_file_hex", manifest->dataNameField, sizeof manifest->dataNameField);
  const Json& closing = Member(head, "closing");
  Field(closing, "name_hex", manifest->closingNameField, sizeof manifest->closingNameField);
  manifest->closingOffset = static_cast<std::uint32_t>(Number(closing, "offset", UINT32_MAX));
  manifest->dataBefore = Side(head, "data_before");
  manifest->dataAfter = Side(head, "data_after");
  manifest->indexTrailer = Side(head, "index_trailer");
  // This works only after the parse, when AddEntry has taken the entries: a count of 3 with two
  // entries is refused.
  if (Number(head, "count", UINT64_MAX) != manifest->entries.size()) {
    Malformed("\"count\" is not the number of its entries");
  }
}

}  // namespace

bool ReadManifestFile(const std::string& path, ReadManifest* manifest, std::string* why) {
  platform::File file;
  const platform::ErrorCode error = platform::OpenForReading(path, &file);
  if (error != platform::DONE) {
    *why = platform::DescribeError(error);
    return false;
  }
  FileBuffer buffer(file);
  std::istream stream(&buffer);
  bool read = true;
  try {
    // Each entry is taken as soon as it is parsed and left out of the tree.
    Json head = Json::parse(stream, [manifest](int depth, Json::parse_event_t event, Json& parsed) {
      // The root object is at depth 0, an array in it at 1 and that array's objects at 2. Objects
      // such as "closing" end at depth 1 and stay in the tree for TakeHead.
      if (event != Json::parse_event_t::object_end || depth != 2) return true;
      AddEntry(parsed, manifest);
      return false;
    });
    if (!head.is_object() || !Member(head, "entries").is_array()) Malformed("it holds no entries");
    TakeHead(head, manifest);
  } catch (const std::invalid_argument& malformed) {
    *why = std::string("not a manifest of zarv: ") + malformed.what();
    read = false;
  } catch (const Json::exception&) {
    *why = "not valid JSON";
    read = false;
  }
  // A read error replaces the parser's message, since text cut off by it would otherwise be
  // reported as invalid JSON.
  if (buffer.Error() != platform::DONE) {
    *why = platform::DescribeError(buffer.Error());
    read = false;
  }
  platform::Close(&file);
  return read;
}
