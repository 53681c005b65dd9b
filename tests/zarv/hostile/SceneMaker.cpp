#include "SceneMaker.h"

#include <string>
#include <vector>

#include "Random.h"
#include "model/ModelNames.h"

namespace {

// Letters of code page 932 whose case differs beyond ASCII: fullwidth A,
// Greek alpha, Cyrillic a and zhe, Roman numeral five and ten; upper case first.
const char* const CASE_PAIRS[][2] = {
    {"\x82\x60", "\x82\x81"}, {"\x83\x9F", "\x83\xBF"}, {"\x84\x40", "\x84\x70"},
    {"\x84\x47", "\x84\x77"}, {"\x87\x58", "\xFA\x44"}, {"\x87\x5D", "\xFA\x49"},
};

// The name as this system's file name: the decoded text in UTF-8, or the raw
// bytes where they are no text (no run can find such a file).
std::string FileName(const std::string& bytes) {
  const std::u32string decoded = model::Decode(bytes);
  return model::AllText(decoded) ? model::Utf8(decoded) : bytes;
}

// The parts of a path of the generator's, split at its backslashes: not at a
// trail byte 0x5C, which belongs to its character.
std::vector<std::string> PathParts(const std::string& path) {
  std::vector<std::string> parts(1);
  for (std::size_t at = 0; at < path.size(); ++at) {
    const unsigned char byte = static_cast<unsigned char>(path[at]);
    if (byte == '\\') {
      parts.emplace_back();
      continue;
    }
    parts.back() += path[at];
    const bool lead = (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
    if (lead && at + 1 < path.size()) parts.back() += path[++at];
  }
  return parts;
}

// That path, with "..", from the case folder.
std::string PathFromCase(const std::string& archiveFolder, const std::string& path) {
  std::string joined = archiveFolder;
  for (const std::string& part : PathParts(path)) {
    if (part == "..") {
      const std::size_t slash = joined.rfind('/');
      joined = slash == std::string::npos ? "" : joined.substr(0, slash);
    } else if (!part.empty() && part != ".") {
      joined = joined.empty() ? FileName(part) : joined + "/" + FileName(part);
    }
  }
  return joined;
}

// Two records' names made a case pair of letters beyond ASCII, so the
// numbering must ignore their case too.
std::string WithCasePair(hostile::Random& draw, std::string index) {
  const std::size_t records = index.size() < 17 ? 0 : (index.size() - 17) / 20;
  if (records < 3 || !draw.Percent(15)) return index;
  const std::size_t first = draw.Below(static_cast<std::uint32_t>(records - 2));
  const std::size_t second =
      first + 1 + draw.Below(static_cast<std::uint32_t>(records - 2 - first));
  const auto& pair = draw.Pick(CASE_PAIRS);
  const std::string tail = draw.Percent(50) ? ".TXT" : "";
  index.replace(17 + 20 * first, 16,
                std::string(pair[0] + tail).append(16 - 2 - tail.size(), '\0'));
  index.replace(17 + 20 * second, 16,
                std::string(pair[1] + tail).append(16 - 2 - tail.size(), '\0'));
  return index;
}

// A pattern drawn from an entry's name: itself, in the other case, with '?'
// or '*' in place of some characters; or one that matches nothing.
std::string PatternFrom(hostile::Random& draw, const model::Scene& scene) {
  const model::Node* index = scene.Find(scene.archiveFolder + "/" + scene.indexName);
  const std::size_t records = index->content.size < 17 ? 0 : (index->content.size - 17) / 20;
  if (records == 0 || draw.Percent(15)) return draw.Percent(50) ? "*" : "NO-SUCH-ENTRY";
  const std::string field =
      index->content.Read(17 + 20 * draw.Below(static_cast<std::uint32_t>(records)), 16);
  std::u32string pattern = model::Decode(field);
  for (char32_t& c : pattern) {
    if (c == model::NOT_TEXT || draw.Percent(15)) c = U'?';
    if (c >= U'a' && c <= U'z' && draw.Percent(30)) c -= 32;
  }
  if (draw.Percent(30) && pattern.size() > 1)
    pattern = pattern.substr(0, draw.Below(static_cast<std::uint32_t>(pattern.size()))) + U"*";
  if (draw.Percent(20)) pattern = U"*" + pattern.substr(pattern.size() / 2);
  return model::Utf8(pattern);
}

void AddCall(hostile::Random& draw, const hostile::Case& generated, const model::Content* data,
             model::Scene* scene) {
  model::ExtractCall& call = scene->extract;
  call.existing = static_cast<model::Existing>(draw.Below(3));
  call.strict = draw.Percent(10);
  call.manifest = !draw.Percent(15);
  if (draw.Percent(20)) {
    for (std::uint32_t p = 1 + draw.Below(3); p > 0; --p) {
      const std::string pattern = PatternFrom(draw, *scene);
      // A pattern that begins with '-' would be an option.
      if (!pattern.empty() && pattern[0] != '-') call.patterns.push_back(pattern);
    }
  }
  call.fromArchiveFolder =
      generated.output == hostile::OUTPUT_IN_ARCHIVE_FOLDER && draw.Percent(50);
  // More than a MiB before the first entry (a sparse file from 2^31 on): the
  // manifest's side file would copy it whole.
  const std::uint64_t MIB = 1u << 20;
  if (data != nullptr && data->size > MIB &&
      (data->pieces.empty() || data->pieces[0].first > MIB)) {
    call.manifest = false;
  }
}

}  // namespace

model::Scene MakeScene(const hostile::Case& generated) {
  // The call's choices come from a stream of their own, so the generator's
  // cases stay as they are.
  hostile::Random draw(generated.seed ^ (generated.number * 0x9E3779B97F4A7C15ull) ^ 0x7A617276u);
  model::Scene scene;
  scene.indexName = FileName(generated.indexName);
  const std::string index = WithCasePair(draw, generated.index);
  scene.nodes[scene.archiveFolder].folder = true;
  scene.nodes[scene.archiveFolder + "/" + scene.indexName].content = model::Content::Of(index);

  std::string dataPath;
  if (generated.data.kind == hostile::DATA_FILE) {
    model::Content data;
    data.size = generated.data.length;
    for (const hostile::Piece& piece : generated.data.pieces)
      data.pieces.push_back({piece.offset, piece.bytes});
    dataPath = PathFromCase(scene.archiveFolder, generated.data.path);
    for (std::size_t at = dataPath.find('/'); at != std::string::npos;
         at = dataPath.find('/', at + 1)) {
      scene.nodes[dataPath.substr(0, at)].folder = true;
    }
    scene.nodes[dataPath].content = data;
  }

  switch (generated.output) {
    case hostile::OUTPUT_SEPARATE:
      scene.extract.output = "out";
      scene.nodes["out"].folder = true;
      break;
    case hostile::OUTPUT_IN_ARCHIVE_FOLDER:
      scene.extract.output = scene.archiveFolder;
      break;
    case hostile::OUTPUT_MISSING:
      scene.extract.output = "made/out";
      break;
  }
  for (const hostile::Existing& existing : generated.existing) {
    model::Node& node = scene.nodes[scene.extract.output + "/" + FileName(existing.name)];
    node.folder = existing.kind == hostile::EXISTING_FOLDER;
    node.readOnly = existing.kind == hostile::EXISTING_READ_ONLY;
    node.content = model::Content::Of(existing.bytes);
  }
  AddCall(draw, generated, dataPath.empty() ? nullptr : &scene.nodes[dataPath].content, &scene);
  return scene;
}
