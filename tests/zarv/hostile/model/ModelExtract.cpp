/*
 * Works out from a scene and its report what an extract run must leave, without touching the disk.
 * PredictExtract picks the entries, settles the fate of each, checks for clashes, and then records
 * the files, the side files and the manifest in the order a run would write them. Each check that
 * fails returns the result as it stands, so the order of the checks decides both the status and
 * which files are already listed. PackLeavesOut reads a manifest of the same form.
 */
#include "ModelExtract.h"

#include <algorithm>

#include "ModelNames.h"

namespace model {

namespace {

using Json = nlohmann::ordered_json;

bool HasNameProblem(const EntryRow& row) {
  for (const std::string& code : row.problems) {
    if (code.rfind("name-", 0) == 0) return true;
  }
  return false;
}

// What the output folder holds directly before the run: each name, and
// whether it is a folder.
std::map<std::string, bool> NamesBefore(const Scene& scene, const std::string& output) {
  std::map<std::string, bool> names;
  for (const std::string& name : scene.NamesIn(output)) {
    names[name] = scene.Find(JoinedPath(output, name))->folder;
  }
  return names;
}

// Only Windows ignores case here, so "A.TXT" and "a.txt" are one file there and two on Linux.
bool SameFileName(const std::string& a, const std::string& b, System system) {
  return system == System::Windows ? SameIgnoringCase(a, b) : a == b;
}

// The name in the output folder that name finds there: itself, or on Windows
// a name equal to it ignoring case; names.end() when there is none.
std::map<std::string, bool>::const_iterator Lookup(const std::map<std::string, bool>& names,
                                                   const std::string& name, System system) {
  for (auto there = names.begin(); there != names.end(); ++there) {
    if (SameFileName(there->first, name, system)) return there;
  }
  return names.end();
}

// A part of the output folder's path that is there but is no folder.
bool Blocked(const Scene& scene, const std::string& output) {
  // Tests each prefix in turn: "made/out" looks up "made", then "made/out". A prefix that is
  // absent does not block, since it can be created.
  for (std::size_t at = 0; at != std::string::npos;) {
    at = output.find('/', at + 1);
    const Node* node = scene.Find(output.substr(0, at));
    if (node != nullptr && !node->folder) return true;
  }
  return false;
}

// Archive bytes that no entry covers, with the file they go to and the manifest member that names
// it. Empty bytes mean that no file is written.
struct Side {
  const char* member;
  std::string file;
  std::string bytes;
};

}  // namespace

ExtractResult PredictExtract(const Scene& scene, const Report& report, System system) {
  const ExtractCall& call = scene.extract;
  ExtractResult result;
  std::map<std::string, bool> names = NamesBefore(scene, call.output);
  const Node* outputNode = scene.Find(call.output);
  const bool outputThere = outputNode != nullptr && outputNode->folder;
  result.folderMade = outputThere;
  // Early returns below report 2 unless they set another status; the local status reaches the
  // result only once the run gets to its end.
  result.status = 2;
  if (report.Structural()) return result;

  const std::size_t count = report.entries.size();
  // Without patterns every entry starts out selected.
  std::vector<bool> selected(count, call.patterns.empty());
  int status = 0;
  for (const std::string& pattern : call.patterns) {
    bool used = false;
    for (std::size_t k = 0; k < count; ++k) {
      // Goes on after a hit, so one pattern can select several entries. A pattern that matches
      // none makes the status 1 even when others match.
      if (Matches(FromUtf8(pattern), report.entries[k].name)) selected[k] = used = true;
    }
    if (!used) status = 1;
  }
  bool any = false;
  for (std::size_t k = 0; k < count; ++k) {
    any = any || selected[k];
    if (call.strict && selected[k] && HasNameProblem(report.entries[k])) return result;
  }
  // An archive with no entries, called without patterns, passes this test and still gets its
  // manifest.
  if (!any && (count > 0 || !call.patterns.empty())) {
    result.status = 1;
    return result;
  }

  // Settled for all entries before anything is written, so under Existing::Stop a single file in
  // the way leaves the folder untouched.
  enum Fate { NotSelected, Written, Kept };
  std::vector<Fate> fates(count, NotSelected);
  for (std::size_t k = 0; k < count; ++k) {
    if (!selected[k]) continue;
    const bool there =
        outputThere && Lookup(names, Utf8(report.entries[k].file), system) != names.end();
    if (there && call.existing == Existing::Stop) return result;
    fates[k] = there && call.existing == Existing::Skip ? Kept : Written;
  }
  // When extracting beside the archive, no file may replace the index or the data file. Kept and
  // unselected entries write nothing and are not counted, while the manifest names are, whether or
  // not their side files turn out empty.
  if (call.output == scene.archiveFolder) {
    std::vector<std::string> targets;
    for (std::size_t k = 0; k < count; ++k) {
      if (fates[k] == Written) targets.push_back(Utf8(report.entries[k].file));
    }
    if (call.manifest) {
      for (const std::string& name : ManifestNames(scene.indexName)) targets.push_back(name);
    }
    for (const std::string& target : targets) {
      if (SameFileName(target, scene.indexName, system) ||
          SameFileName(target, *report.dataPath, system)) {
        return result;
      }
    }
  }
  if (Blocked(scene, call.output)) return result;
  // From here on the folder exists even if a later step stops the run.
  result.folderMade = true;

  // Problems of the archive as a whole count whatever is selected; name problems count just for
  // entries that are written.
  for (const ProblemRow& problem : report.problems) {
    if (!problem.entry) status = 1;
  }
  for (std::size_t k = 0; k < count; ++k) {
    if (fates[k] == Kept || (fates[k] == Written && HasNameProblem(report.entries[k]))) status = 1;
  }
  const Content& data = scene.Find(JoinedPath(scene.archiveFolder, *report.dataPath))->content;
  // A folder where a file is to go cannot be replaced: the run stops there.
  // A file replaced on Windows keeps the name it had.
  const auto put = [&](const std::string& name, const std::string& bytes) {
    // names holds what was there before the run and is not updated by put. With "A.TXT" there on
    // Windows, writing "a.txt" is recorded under "A.TXT".
    const auto there = Lookup(names, name, system);
    if (there != names.end() && there->second) return false;
    result.written[there != names.end() ? there->first : name] = bytes;
    return true;
  };
  for (std::size_t k = 0; k < count; ++k) {
    const EntryRow& row = report.entries[k];
    // Stops with status 2, but the files put before this one stay in result.written.
    if (fates[k] == Written && !put(Utf8(row.file), data.Read(row.offset, *row.size)))
      return result;
  }
  if (!call.manifest) {
    result.status = status;
    return result;
  }

  const std::vector<std::string> manifestNames = ManifestNames(scene.indexName);
  // Record 0's offset: the closing record's when there is no entry.
  const std::uint64_t first = std::min<std::uint64_t>(
      report.entries.empty() ? *report.closing : report.entries[0].offset, data.size);
  // The header's 17 bytes and a 20-byte record for each entry and for the closing one: a count of
  // 2 gives 17 + 20 * 3 = 77.
  const std::uint64_t indexLength = 17 + 20 * (report.count + 1ull);
  const Content& index = scene.Find(JoinedPath(scene.archiveFolder, scene.indexName))->content;
  // The lengths of the last two reach past the end on purpose; Read returns just what is there.
  const Side sides[] = {
      {"data_before", manifestNames[1], data.Read(0, first)},
      {"data_after", manifestNames[2], data.Read(*report.closing, data.size)},
      {"index_trailer", manifestNames[3], index.Read(indexLength, index.size)},
  };
  Json manifest = {
      {"zarv_manifest", 1},
      {"index_file", scene.indexName},
      {"index_size", report.indexSize},
      {"data_file_hex", Hex(report.dataField)},
      {"data_size", data.size},
      {"count", report.count},
      {"closing", {{"name_hex", Hex(report.closingField)}, {"offset", *report.closing}}}};
  for (const Side& side : sides) {
    // Set first, so the member is present as null when there is no side file.
    manifest[side.member] = nullptr;
    if (side.bytes.empty()) continue;
    if (!put(side.file, side.bytes)) return result;
    manifest[side.member] = {{"file", side.file}, {"size", side.bytes.size()}};
  }
  Json entries = Json::array();
  for (std::size_t k = 0; k < count; ++k) {
    const EntryRow& row = report.entries[k];
    Json entry = {
        {"index", k},        {"name_hex", Hex(row.field)}, {"offset", row.offset},
        {"size", *row.size}, {"file", Utf8(row.file)},     {"written", fates[k] == Written}};
    if (fates[k] == NotSelected) entry["reason"] = "not selected";
    if (fates[k] == Kept) entry["reason"] = "existing file kept";
    entries.push_back(entry);
  }
  manifest["entries"] = entries;
  const auto there = Lookup(names, manifestNames[0], system);
  // Checked apart from put because the manifest is kept out of result.written. A folder under its
  // name stops the run after all other files are written.
  if (there != names.end() && there->second) return result;
  result.manifestName = manifestNames[0];
  result.manifest = manifest;
  result.status = status;
  // One entry left out or kept from before is enough to rule out packing, as its bytes may not be
  // the archive's.
  result.packable = std::find(fates.begin(), fates.end(), NotSelected) == fates.end() &&
                    std::find(fates.begin(), fates.end(), Kept) == fates.end();
  return result;
}

bool PackLeavesOut(const std::string& name, const nlohmann::ordered_json& manifest, System system) {
  // Any name with ".zarv." after its first character counts as the manifest's own, such as
  // "X.zarv.after"; a name that begins with it is compared with the entries like any other.
  const std::size_t dot = name.rfind(".zarv.");
  if (dot != std::string::npos && dot > 0) return false;
  for (const auto& entry : manifest["entries"]) {
    if (SameFileName(entry["file"].get<std::string>(), name, system)) return false;
  }
  return true;
}

}  // namespace model
