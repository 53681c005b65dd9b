#pragma once
// manifest/, on model/: the manifest written (here) and read back
// (ManifestReader.h).
//
// DIR/<index file name>.zarv.json: everything needed to build the same archive
// again from DIR, the same on both builds. Written last by extract (an
// interrupted or failed extract writes none). One JSON object, UTF-8; hex is
// lower case, two digits a byte:
//
//   "zarv_manifest": 1                 version of this layout
//   "index_file":    "SAMPLE.HED"      the index file's name
//   "index_size":    97                the index file's length in bytes
//   "data_file_hex": "5041..."         all 15 bytes of the data-file name field
//   "data_size":     500               the data file's length in bytes
//   "count":         2                 the entry count N
//   "closing":       {"name_hex": all 16 bytes of the closing record's name field,
//                     "offset": the closing record's start offset}
//   "data_before":   side file of the data file's bytes before record 0's offset,
//   "data_after":    side file of the data file's bytes from the closing offset on,
//   "index_trailer": side file of the index's bytes after the closing record;
//                    each {"file": "SAMPLE.HED.zarv.before", "size": 16} (a file
//                    beside the manifest), or null when there is no such byte
//   "entries": [{"index": 0,
//                "name_hex": all 16 bytes of the record's name field (after the NUL too),
//                "offset": 0, "size": 300,
//                "file": "TITLE.BMP"       the file name the entry has in DIR,
//                "written": true}, ...]    false for an entry this extract did not
//                                          write, with "reason": "not selected" or
//                                          "existing file kept"
//
// The index is the header (data_file_hex, count), each entry's record
// (name_hex, offset), the closing record, then index_trailer; the data file is
// data_before, the entries' bytes in index order, then data_after.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "Archive.h"

namespace zarv {

enum class EntryFate : std::uint8_t { Written, NotSelected, KeptExisting };
// How extract lays the text out, which ManifestReader reads fastest: the head
// on one line, ending where the entries' array opens; then each entry on a
// line of its own, every one but the last followed by ENTRY_SEPARATOR, the
// last by ENTRIES_CLOSE.
constexpr std::string_view ENTRIES_OPEN = ",\"entries\":[";
constexpr std::string_view ENTRY_SEPARATOR = ",";
constexpr std::string_view ENTRIES_CLOSE = "]}";

// The "reason" of each fate but Written.
constexpr const char* NOT_SELECTED_REASON = "not selected";
constexpr const char* KEPT_REASON = "existing file kept";

// A side file: a range of the data file (or of the index file) kept whole.
struct SideFile {
  ManifestFile file;
  bool fromIndex;
  std::uint64_t offset;
  std::uint64_t size;
};

// The side files this archive needs, those without a byte left out.
std::vector<SideFile> SideFilesOf(const Archive& archive);

// The manifest's text, handed out piece by piece as it is made.
void WriteManifest(const Archive& archive, const std::vector<EntryFate>& fates,
                   const std::function<void(std::string_view)>& put);
// The length of that text, counted without making it: the room a manifest
// needs is known before anything is written.
std::uint64_t ManifestLength(const Archive& archive, const std::vector<EntryFate>& fates);

}  // namespace zarv
