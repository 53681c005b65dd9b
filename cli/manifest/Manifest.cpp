#include "Manifest.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "ByteRanges.h"
#include "Hex.h"
#include "JsonText.h"

namespace zarv {

using Json = nlohmann::ordered_json;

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

static std::string EntryJson(const Archive& archive, std::uint32_t k, EntryFate fate) {
  const Entry& entry = archive.entries[k];
  std::string json = "{\"index\":" + std::to_string(k) + ",\"name_hex\":\"" +
                     HexOf(RecordBytes(archive, k), hed::ENTRY_NAME_FIELD) +
                     "\",\"offset\":" + std::to_string(entry.offset) +
                     ",\"size\":" + std::to_string(entry.size) + ",\"file\":";
  AppendJsonString(&json, EntryFile(archive, k));
  json += fate == EntryFate::Written ? ",\"written\":true" : ",\"written\":false";
  if (fate == EntryFate::NotSelected)
    json += std::string(",\"reason\":\"") + NOT_SELECTED_REASON + "\"";
  if (fate == EntryFate::KeptExisting) json += std::string(",\"reason\":\"") + KEPT_REASON + "\"";
  return json + "}";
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
  put(text + ",\"entries\":[");
  for (std::uint32_t k = 0; k < count; ++k) {
    put(k == 0 ? "\n" : ",\n");
    put(EntryJson(archive, k, fates[k]));
  }
  put("]}\n");
}

}  // namespace zarv
