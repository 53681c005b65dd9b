#include "Manifest.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>

#include "ByteRanges.h"
#include "Hex.h"
#include "JsonText.h"

namespace zarv {

using Json = nlohmann::ordered_json;

static const std::size_t PIECE = 1u << 16;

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

static Json SideJson(const Archive& archive, const std::vector<SideFile>& sides,
                     ManifestFile file) {
  for (const SideFile& side : sides) {
    if (side.file == file)
      return Json{{"file", ManifestFileName(archive, file)}, {"size", side.size}};
  }
  return nullptr;
}

// One entry's object, appended: the manifest of 65,535 entries is made twice
// per extraction (its length, then its text), so no piece of it is a string
// of its own.
static void AppendEntryJson(std::string* json, const Archive& archive, std::uint32_t k,
                            EntryFate fate) {
  const Entry& entry = archive.entries[k];
  char number[24];
  const auto append_number = [&](std::uint64_t value) {
    const char* end = std::to_chars(number, number + sizeof number, value).ptr;
    json->append(number, static_cast<std::size_t>(end - number));
  };
  json->append("{\"index\":");
  append_number(k);
  json->append(",\"name_hex\":\"");
  AppendHex(json, RecordBytes(archive, k), hed::ENTRY_NAME_FIELD);
  json->append("\",\"offset\":");
  append_number(entry.offset);
  json->append(",\"size\":");
  append_number(entry.size);
  json->append(",\"file\":");
  AppendJsonString(json, EntryFile(archive, k));
  json->append(fate == EntryFate::Written ? ",\"written\":true" : ",\"written\":false");
  if (fate == EntryFate::NotSelected) {
    json->append(",\"reason\":\"").append(NOT_SELECTED_REASON).push_back('"');
  }
  if (fate == EntryFate::KeptExisting) {
    json->append(",\"reason\":\"").append(KEPT_REASON).push_back('"');
  }
  json->push_back('}');
}

void WriteManifest(const Archive& archive, const std::vector<EntryFate>& fates,
                   const std::function<void(std::string_view)>& put) {
  const std::vector<SideFile> sides = SideFilesOf(archive);
  const std::uint32_t count = archive.header.count;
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
  std::string text = head.dump(-1, ' ', false, Json::error_handler_t::replace);
  text.pop_back();  // the closing brace; the entries follow
  text += ",\"entries\":[";
  for (std::uint32_t k = 0; k < count; ++k) {
    text += k == 0 ? "\n" : ",\n";
    AppendEntryJson(&text, archive, k, fates[k]);
    if (text.size() >= PIECE) {
      put(text);
      text.clear();
    }
  }
  text += "]}\n";
  put(text);
}

}  // namespace zarv
