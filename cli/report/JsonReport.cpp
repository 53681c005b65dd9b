/*
 * Writes the archive as one JSON document: head fields, then entries, then problems. The head and
 * each problem go through the JSON library, while entries are assembled as text, and
 * PrintJsonReport joins the pieces with its own brackets and commas. The order of the prints is
 * therefore the syntax of the document.
 */
#include <nlohmann/json.hpp>

#include "Console.h"
#include "Cp932.h"
#include "Hex.h"
#include "JsonText.h"
#include "Report.h"

namespace zarv {

using Json = nlohmann::ordered_json;

// Paths as given may hold bytes that are no UTF-8; those become U+FFFD.
static std::string Dump(const Json& value) {
  // Without the replace handler, dump would throw on invalid UTF-8. The -1 keeps each value on one
  // line.
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

static std::string EntryJson(const Archive& archive, std::uint32_t k) {
  const Entry& entry = archive.entries[k];
  const std::uint8_t* name = RecordBytes(archive, k);
  std::string json = "{\"index\":" + std::to_string(k) + ",\"name\":";
  AppendJsonString(&json, EntryNameText(archive, k));
  // Only the name's own length is written as hex here, whereas data_file_hex covers its whole
  // field.
  json += ",\"name_hex\":\"" + HexOf(name, hed::NameLength(name, hed::ENTRY_NAME_FIELD)) +
          "\",\"file\":";
  AppendJsonString(&json, EntryFile(archive, k));
  // An unknown size becomes a bare null, not a quoted string or 0.
  json += ",\"offset\":" + std::to_string(entry.offset) +
          ",\"size\":" + (entry.sizeKnown ? std::to_string(entry.size) : "null") +
          ",\"problems\":[";
  const char* separator = "";
  for (int c = 0; c < PROBLEM_CODE_COUNT; ++c) {
    if (!entry.problems.Has(static_cast<ProblemCode>(c))) continue;
    json += separator;
    AppendJsonString(&json, CodeName(static_cast<ProblemCode>(c)));
    separator = ",";
  }
  return json + "]}";
}

static Json HeadJson(const Archive& archive) {
  Json head = {{"index", archive.indexPath}};
  if (archive.headerHeld) {
    head["data_file"] = NameText(DecodedDataName(archive));
    head["data_file_hex"] = HexOf(archive.header.dataName, hed::DATA_NAME_FIELD);
    head["count"] = archive.header.count;
  } else {
    // The keys stay present as null when no header is held, so readers find the same set of keys
    // either way.
    head["data_file"] = nullptr;
    head["data_file_hex"] = nullptr;
    head["count"] = nullptr;
  }
  head["data_size"] = archive.dataSize ? Json(*archive.dataSize) : Json(nullptr);
  head["index_size"] = archive.indexOpened ? Json(archive.indexSize) : Json(nullptr);
  // ClosingOffset is called only once ClosingHeld has confirmed there is one.
  head["closing_offset"] = ClosingHeld(archive) ? Json(ClosingOffset(archive)) : Json(nullptr);
  return head;
}

// Written piece by piece: a document of 65,535 entries is never held whole.
void PrintJsonReport(const Archive& archive, const std::vector<bool>* shown) {
  std::string head = Dump(HeadJson(archive));
  head.pop_back();  // the closing brace; entries and problems follow
  PrintOut(head + ",\"entries\":[");
  // A flag is needed because shown may skip entry 0, so k alone cannot tell whether a comma is
  // due.
  bool firstEntry = true;
  for (std::uint32_t k = 0; k < archive.entries.size(); ++k) {
    if (shown && !(*shown)[k]) continue;
    PrintOut(firstEntry ? "\n" : ",\n");
    firstEntry = false;
    PrintOut(EntryJson(archive, k));
  }
  PrintOut("],\"problems\":[");
  bool first = true;
  // The shown filter is not applied to problems, so one may refer to an entry left out above.
  ForEachProblem(archive, [&](const Problem& problem) {
    PrintOut(first ? "\n" : ",\n");
    first = false;
    PrintOut(Dump(Json{{"code", CodeName(problem.code)},
                       {"severity", SeverityName(SeverityOf(problem.code))},
                       {"entry", problem.entry == NO_ENTRY ? Json(nullptr) : Json(problem.entry)},
                       {"message", problem.message}}));
  });
  // The last brace replaces the one popped from the head.
  PrintOut("]}\n");
}

}  // namespace zarv
