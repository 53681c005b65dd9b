/*
 * Turns an archive and the fate of each entry into the manifest's JSON, or counts its length
 * without building the entries. The head goes through the JSON library and loses its closing
 * brace; the entries are then appended as text, one per line, and ENTRIES_CLOSE ends the document.
 * WriteManifest and ManifestLength walk the same parts in the same order, so a change to the text
 * of one must be made in the other, or the length no longer fits what is written.
 */
#include "Manifest.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>

#include "ByteRanges.h"
#include "Hex.h"
#include "JsonText.h"

namespace zarv {

using Json = nlohmann::ordered_json;

// The size at which WriteManifest hands its text on. It is tested after a whole entry, so a piece
// can be longer than this.
static const std::size_t PIECE = 1u << 16;

// Gives the byte ranges that belong to no entry, at most one per kind and in this fixed order;
// empty ranges are left out. fromIndex tells whether start counts within the index file or the
// data file.
std::vector<SideFile> SideFilesOf(const Archive& archive) {
  const struct {
    ManifestFile file;
    bool fromIndex;
    ByteRange range;
  } ranges[] = {{DATA_BEFORE, false, BeforeFirstRange(archive)},
                {DATA_AFTER, false, AfterClosingRange(archive)},
                {INDEX_TRAILER, true, IndexTrailerRange(archive)}};
  std::vector<SideFile> sides;
  for (const auto& side : ranges) {
    if (side.range.length > 0) {
      sides.push_back({side.file, side.fromIndex, side.range.start, side.range.length});
    }
  }
  return sides;
}

// A side file the archive lacks becomes a JSON null, so its key is present in every manifest.
static Json SideJson(const Archive& archive, const std::vector<SideFile>& sides,
                     ManifestFile file) {
  for (const SideFile& side : sides) {
    if (side.file == file)
      return Json{{"file", ManifestFileName(archive, file)}, {"size", side.size}};
  }
  return nullptr;
}

// An entry's object: these keys, in this order, around its values.
const std::string_view INDEX_KEY = "{\"index\":";
// The opening quote of the hex name ends this key and its closing quote begins OFFSET_KEY, so the
// two must stay next to each other around the name. Hex digits need no escaping.
const std::string_view NAME_KEY = ",\"name_hex\":\"";
const std::string_view OFFSET_KEY = "\",\"offset\":";
const std::string_view SIZE_KEY = ",\"size\":";
const std::string_view FILE_KEY = ",\"file\":";
const std::string_view WRITTEN = ",\"written\":true";
const std::string_view NOT_WRITTEN = ",\"written\":false";
const std::string_view REASON_KEY = ",\"reason\":\"";

// Empty for any other fate, which AppendEntryJson and EntryJsonLength both take as "no reason
// member".
static std::string_view ReasonOf(EntryFate fate) {
  return fate == EntryFate::NotSelected    ? NOT_SELECTED_REASON
         : fate == EntryFate::KeptExisting ? KEPT_REASON
                                           : std::string_view();
}

// Appended in place: the manifest of 65,535 entries is made as the
// extraction ends, and no piece of it is a string of its own.
static void AppendEntryJson(std::string* json, const Archive& archive, std::uint32_t k,
                            EntryFate fate) {
  const Entry& entry = archive.entries[k];
  // The largest 64-bit value has 20 digits, so to_chars always has room here. It writes no
  // terminator, hence the explicit length.
  char number[24];
  const auto append_number = [&](std::uint64_t value) {
    const char* end = std::to_chars(number, number + sizeof number, value).ptr;
    json->append(number, static_cast<std::size_t>(end - number));
  };
  json->append(INDEX_KEY);
  append_number(k);
  json->append(NAME_KEY);
  AppendHex(json, RecordBytes(archive, k), hed::ENTRY_NAME_FIELD);
  json->append(OFFSET_KEY);
  append_number(entry.offset);
  json->append(SIZE_KEY);
  append_number(entry.size);
  json->append(FILE_KEY);
  AppendJsonString(json, EntryFile(archive, k));
  json->append(fate == EntryFate::Written ? WRITTEN : NOT_WRITTEN);
  // The reason is appended without escaping, so both reason texts must stay free of quotes,
  // backslashes and control characters. ReadEarlierManifest compares this text with KEPT_REASON to
  // recover the fate.
  if (!ReasonOf(fate).empty()) json->append(REASON_KEY).append(ReasonOf(fate)).push_back('"');
  json->push_back('}');
}

// Starts at 1 because 0 is still written as one digit; 1234 is divided three times, giving 4.
static std::uint64_t DigitsOf(std::uint64_t value) {
  std::uint64_t digits = 1;
  for (; value >= 10; value /= 10) ++digits;
  return digits;
}

// What AppendEntryJson appends, counted without making it.
static std::uint64_t EntryJsonLength(const Archive& archive, std::uint32_t k, EntryFate fate) {
  const Entry& entry = archive.entries[k];
  const std::string_view reason = ReasonOf(fate);
  // Follows AppendEntryJson term by term. Each name byte takes two hex digits; the 1 inside the
  // last parentheses is the quote that closes the reason, and the final 1 is the closing brace.
  return INDEX_KEY.size() + DigitsOf(k) + NAME_KEY.size() + 2 * hed::ENTRY_NAME_FIELD +
         OFFSET_KEY.size() + DigitsOf(entry.offset) + SIZE_KEY.size() + DigitsOf(entry.size) +
         FILE_KEY.size() + JsonStringLength(EntryFile(archive, k)) +
         (fate == EntryFate::Written ? WRITTEN : NOT_WRITTEN).size() +
         (reason.empty() ? 0 : REASON_KEY.size() + reason.size() + 1) + 1;
}

// Everything before the first entry.
static std::string HeadJson(const Archive& archive) {
  const std::vector<SideFile> sides = SideFilesOf(archive);
  const std::uint32_t count = archive.header.count;
  // dataSize is dereferenced without a test, so the data file's length must be known before a
  // manifest is made or measured. The closing name comes from record number count, the one after
  // the last entry.
  const Json head = {{"zarv_manifest", 1},
                     {"index_file", archive.indexName},
                     {"index_size", archive.indexSize},
                     {"data_file_hex", HexOf(archive.header.dataName, hed::DATA_NAME_FIELD)},
                     {"data_size", *archive.dataSize},
                     {"count", count},
                     {"closing",
                      {{"name_hex", HexOf(RecordBytes(archive, count), hed::ENTRY_NAME_FIELD)},
                       {"offset", ClosingOffset(archive)}}},
                     {"data_before", SideJson(archive, sides, DATA_BEFORE)},
                     {"data_after", SideJson(archive, sides, DATA_AFTER)},
                     {"index_trailer", SideJson(archive, sides, INDEX_TRAILER)}};
  // An indent of -1 keeps the head on one line. With replace, bytes of the index name that are not
  // valid UTF-8 become replacement characters; the default handler would throw.
  std::string text = head.dump(-1, ' ', false, Json::error_handler_t::replace);
  text.pop_back();  // the closing brace; the entries follow
  return text.append(ENTRIES_OPEN);
}

// What ends the line before entry k.
static void AppendLineEnd(std::string* text, std::uint32_t k) {
  // Entry 0 gets only the newline that ends the head's line; later entries first put the separator
  // at the end of the line before.
  if (k > 0) text->append(ENTRY_SEPARATOR);
  text->push_back('\n');
}

// Needs one fate per entry. put may be called several times, and its view is valid only during the
// call, since the buffer is then cleared and reused.
void WriteManifest(const Archive& archive, const std::vector<EntryFate>& fates,
                   const std::function<void(std::string_view)>& put) {
  std::string text = HeadJson(archive);
  for (std::uint32_t k = 0; k < archive.header.count; ++k) {
    AppendLineEnd(&text, k);
    AppendEntryJson(&text, archive, k, fates[k]);
    if (text.size() >= PIECE) {
      put(text);
      text.clear();
    }
  }
  text.append(ENTRIES_CLOSE).push_back('\n');
  // Runs even for an archive without entries, so put always receives the head and the closing
  // text.
  put(text);
}

std::uint64_t ManifestLength(const Archive& archive, const std::vector<EntryFate>& fates) {
  // The head is really built here, since its length depends on how the library escapes names. The
  // 1 is the newline after ENTRIES_CLOSE.
  std::uint64_t length = HeadJson(archive).size() + ENTRIES_CLOSE.size() + 1;
  for (std::uint32_t k = 0; k < archive.header.count; ++k) {
    // The separator and newline are counted as AppendLineEnd writes them: for entry 0 the newline
    // alone.
    length += (k > 0 ? ENTRY_SEPARATOR.size() : 0) + 1 + EntryJsonLength(archive, k, fates[k]);
  }
  return length;
}

}  // namespace zarv
