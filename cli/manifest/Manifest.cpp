#include "Manifest.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "Hex.h"
#include "IndexChecks.h"
#include "JsonText.h"

namespace zarv {

using Json = nlohmann::ordered_json;

std::vector<SideFile> SideFilesOf(const Archive& archive) {
  const std::uint64_t dataSize = *archive.dataSize;
  const std::uint64_t before =
      hed::BytesBeforeFirst(hed::DecodeOffset(RecordBytes(archive, 0)), dataSize);
  const std::uint32_t closing = ClosingOffset(archive);
  const std::uint64_t after = hed::BytesAfterClosing(closing, dataSize);
  const std::uint64_t trailer = hed::TrailerLength(archive.indexSize, archive.header.count);
  std::vector<SideFile> sides;
  if (before > 0) sides.push_back({DATA_BEFORE, false, 0, before});
  if (after > 0) sides.push_back({DATA_AFTER, false, closing, after});
  if (trailer > 0) {
    sides.push_back({INDEX_TRAILER, true, hed::IndexLength(archive.header.count), trailer});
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
