/*
 * Predicts the report on an archive from its index bytes and what lies beside it. PredictReport
 * reads the header and records, derives entry sizes from neighbouring offsets, has NameEntries
 * give each entry a distinct file name, and finds the data file through FindData. Problems are
 * gathered along the way and sorted at the end. An index that cannot be opened or lacks a whole
 * header returns early with status 2 and no entries.
 */
#include "ModelReport.h"

#include <algorithm>
#include <set>

#include "ModelNames.h"

namespace model {

namespace {

// The order matters: a code's position is its rank, which sorts the problems, and ranks up to
// "beyond-data" give status 2 while later ones give 1.
const char* const CODES[] = {"index-unreadable",    "short-index",         "decreasing-offset",
                             "data-missing",        "beyond-data",         "name-not-cp932",
                             "name-renamed",        "name-repeated",       "bytes-before-first",
                             "bytes-after-closing", "index-trailing-bytes"};

int Rank(const std::string& code) {
  return static_cast<int>(std::find(std::begin(CODES), std::end(CODES), code) - std::begin(CODES));
}

std::uint32_t Le(const std::string& bytes, std::size_t at, int width) {
  std::uint32_t value = 0;
  // Starts at the highest byte, as the number is stored lowest byte first: 0x34 0x12 gives 0x1234.
  // The caller must make sure that width bytes are there.
  for (int i = width - 1; i >= 0; --i)
    value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

// Beside the index under the decoded name, exactly and then ignoring case,
// unless the name cannot be a file's there at all.
std::optional<std::string> FindData(const Scene& scene, const std::u32string& name, System system) {
  if (name.empty() || !AllText(name) || name == U"." || name == U".." ||
      name.find_first_of(U"/\\:") != std::u32string::npos || NamesDevice(name)) {
    return std::nullopt;
  }
  // These characters are ruled out on Windows alone; elsewhere a file may bear them.
  if (system == System::Windows && name.find_first_of(U"<>\"|?*") != std::u32string::npos) {
    return std::nullopt;
  }
  const std::string file = Utf8(name);
  if (const Node* node = scene.Find(JoinedPath(scene.archiveFolder, file))) {
    // A folder under the exact name ends the search, even if a file differs from it just by case.
    if (node->folder) return std::nullopt;
    return file;
  }
  for (const std::string& other : scene.NamesIn(scene.archiveFolder)) {
    const Node* node = scene.Find(JoinedPath(scene.archiveFolder, other));
    // Case is ignored on both systems here, unlike for files in the output folder.
    if (!node->folder && SameIgnoringCase(other, file)) return other;
  }
  return std::nullopt;
}

void NameEntries(Report* report, const std::string& indexName) {
  std::set<std::u32string> given;
  // Reserved first, so an entry that would take a manifest name gets a number instead.
  for (const std::string& name : ManifestNames(indexName)) given.insert(Upper(FromUtf8(name)));
  for (EntryRow& row : report->entries) {
    const std::u32string safe = SafeFileName(row.name);
    row.file = safe;
    // Names are compared in upper case on every system. "A.TXT", "a.txt" and "A.txt" become
    // "A.TXT", "a (2).txt" and "A (3).txt".
    if (given.count(Upper(safe)) != 0) {
      std::uint32_t number = 2;
      while (given.count(Upper(WithNumber(safe, number))) != 0) ++number;
      row.file = WithNumber(safe, number);
    }
    given.insert(Upper(row.file));
  }
}

void AddProblem(Report* report, const std::string& code, std::optional<std::uint32_t> entry) {
  report->problems.push_back({code, entry});
  // The closing record's number equals the count and has no row, so its problem goes to the
  // report's list alone.
  if (entry && *entry < report->entries.size()) {
    report->entries[*entry].problems.push_back(code);
  }
}

}  // namespace

std::vector<std::string> ManifestNames(const std::string& indexName) {
  // PredictExtract picks these by position, so their order must stay.
  return {indexName + ".zarv.json", indexName + ".zarv.before", indexName + ".zarv.after",
          indexName + ".zarv.trailer"};
}

Report PredictReport(const Scene& scene, System system) {
  Report report;
  const Node* indexNode = scene.Find(JoinedPath(scene.archiveFolder, scene.indexName));
  if (indexNode == nullptr || indexNode->folder) {
    report.problems.push_back({"index-unreadable", std::nullopt});
    report.status = 2;
    return report;
  }
  report.indexOpened = true;
  report.indexSize = indexNode->content.size;
  // Enough for the largest count, 65535, with its closing record; bytes beyond that matter just
  // through indexSize.
  const std::string index = indexNode->content.Read(0, 17 + 20 * 65536);
  report.headerHeld = index.size() >= 17;
  if (!report.headerHeld) {
    AddProblem(&report, "short-index", std::nullopt);
    report.status = 2;
    return report;
  }
  report.dataField = index.substr(0, 15);
  report.count = static_cast<std::uint16_t>(Le(index, 15, 2));
  const std::uint64_t needed = 17 + 20 * (report.count + 1ull);
  // Counts whole records only: a count of 3 with 60 index bytes gives (60 - 17) / 20 = 2. Bytes
  // after the closing record do not raise it.
  report.recordsHeld = static_cast<std::uint32_t>(
      std::min<std::uint64_t>((index.size() - 17) / 20, report.count + 1ull));
  std::vector<std::uint32_t> offsets;
  for (std::uint32_t r = 0; r < report.recordsHeld; ++r)
    offsets.push_back(Le(index, 17 + 20 * r + 16, 4));

  // Stops at the count, so the closing record does not become an entry.
  for (std::uint32_t k = 0; k < std::min<std::uint32_t>(report.recordsHeld, report.count); ++k) {
    EntryRow row;
    row.field = index.substr(17 + 20 * k, 16);
    row.name = Decode(row.field);
    row.offset = offsets[k];
    // The size is the distance to the next record's offset. It stays unset when that record is not
    // held or its offset is lower.
    if (k + 1 < offsets.size() && offsets[k + 1] >= offsets[k])
      row.size = offsets[k + 1] - offsets[k];
    report.entries.push_back(row);
  }
  // A closing offset exists only if every record is held; otherwise offsets.back() would be an
  // entry's.
  if (report.recordsHeld == report.count + 1u) {
    report.closing = offsets.back();
    report.closingField = index.substr(17 + 20 * report.count, 16);
  }
  NameEntries(&report, scene.indexName);

  if (report.indexSize < needed) AddProblem(&report, "short-index", std::nullopt);
  if (report.indexSize > needed) AddProblem(&report, "index-trailing-bytes", std::nullopt);
  for (std::uint32_t r = 1; r < offsets.size(); ++r) {
    // r can equal the count, when the closing offset is below the last entry's.
    if (offsets[r] < offsets[r - 1]) AddProblem(&report, "decreasing-offset", r);
  }
  report.dataPath = FindData(scene, Decode(report.dataField), system);
  if (!report.dataPath) {
    AddProblem(&report, "data-missing", std::nullopt);
  } else {
    const std::uint64_t size =
        scene.Find(JoinedPath(scene.archiveFolder, *report.dataPath))->content.size;
    report.dataSize = size;
    for (std::uint32_t k = 0; k < report.entries.size(); ++k) {
      const EntryRow& row = report.entries[k];
      // Added in 64 bits, as two 32-bit values could wrap and seem to fit.
      if (row.size && row.offset + std::uint64_t{*row.size} > size)
        AddProblem(&report, "beyond-data", k);
    }
    // With no entries, offsets[0] is the closing offset. The minimum keeps an empty data file from
    // being reported.
    if (!offsets.empty() && std::min<std::uint64_t>(offsets[0], size) > 0) {
      AddProblem(&report, "bytes-before-first", std::nullopt);
    }
    if (report.closing && size > *report.closing)
      AddProblem(&report, "bytes-after-closing", std::nullopt);
  }
  for (std::uint32_t k = 0; k < report.entries.size(); ++k) {
    const EntryRow& row = report.entries[k];
    if (!AllText(row.name)) AddProblem(&report, "name-not-cp932", k);
    if (Renamed(row.name)) AddProblem(&report, "name-renamed", k);
    // A file name that differs from the safe name was numbered by NameEntries.
    if (row.file != SafeFileName(row.name)) AddProblem(&report, "name-repeated", k);
  }

  // Stable, so problems with the same code stay in the order of their entries.
  std::stable_sort(
      report.problems.begin(), report.problems.end(),
      [](const ProblemRow& a, const ProblemRow& b) { return Rank(a.code) < Rank(b.code); });
  for (EntryRow& row : report.entries) {
    std::stable_sort(row.problems.begin(), row.problems.end(),
                     [](const std::string& a, const std::string& b) { return Rank(a) < Rank(b); });
  }
  for (const ProblemRow& problem : report.problems) {
    // The worst problem decides: "name-renamed" alone gives 1, and with "short-index" beside it
    // the status is 2.
    report.status = std::max(report.status, Rank(problem.code) <= Rank("beyond-data") ? 2 : 1);
  }
  return report;
}

}  // namespace model
