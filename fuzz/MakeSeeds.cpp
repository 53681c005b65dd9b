// Writes each fuzz target's seed corpus from the generated hostile archives:
// zarv_fuzz_seeds FOLDER makes FOLDER/<target>/ for every target.
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "Archive.h"
#include "FuzzSupport.h"
#include "HostileCase.h"
#include "HostileNames.h"
#include "Manifest.h"
#include "OpenArchive.h"

namespace {

// Fixed, so that each run asks Generate for the same cases.
const std::uint64_t SEED = 0x5EED;
const std::uint64_t CASES = 24;

void Put(const std::string& folder, const std::string& target, std::uint64_t number,
         const std::string& bytes) {
  const std::string where = folder + "/" + target;
  // The result is ignored, since the folder exists from the second seed on. mkdir makes one level
  // only, so main makes the parent first.
  mkdir(where.c_str(), 0777);
  char name[32];
  std::snprintf(name, sizeof name, "/seed-%02u", static_cast<unsigned>(number));
  fuzz::WriteWholeFile(where + name, bytes.data(), bytes.size());
}

// Low byte first: 258 gives 02 01 and six zero bytes.
std::string LittleEndian64(std::uint64_t value) {
  std::string bytes;
  for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<char>(value >> (8 * i)));
  return bytes;
}

// The case's first entry name, or else its data-file name.
std::string SomeName(const hostile::Case& c) {
  // The 17-byte header is followed by the first record's 16-byte name, so 33 bytes are needed; a
  // shorter index falls back to what it holds of the data-file name.
  const std::size_t header = 17;
  if (c.index.size() >= header + 16) return hostile::FieldText(c.index.substr(header, 16), 16);
  return hostile::FieldText(c.index.substr(0, std::min<std::size_t>(15, c.index.size())), 15);
}

// The manifest zarv writes for the case's archive, where it writes one.
std::string ManifestOf(const hostile::Case& c, std::uint64_t dataLength) {
  fuzz::ArchiveBytes bytes;
  bytes.dataLength = dataLength;
  bytes.index = c.index;
  const std::string& scratch = fuzz::ScratchFolder();
  // Clears the case before, so that only this archive's files are in the folder.
  fuzz::EmptyFolder(scratch);
  const zarv::Archive archive = zarv::OpenArchive(fuzz::WriteArchive(scratch, bytes, 4096));
  // An empty result tells main to write no manifest seed for this case.
  if (!archive.dataSize || !zarv::ClosingHeld(archive) || zarv::HasStructuralProblem(archive))
    return "";
  std::vector<zarv::EntryFate> fates(archive.entries.size(), zarv::EntryFate::Written);
  // The last entry counts as not selected, so the manifest covers an entry left out beside those
  // written; a lone entry is left out.
  if (!fates.empty()) fates.back() = zarv::EntryFate::NotSelected;
  std::string text;
  // The manifest comes in pieces, which the callback joins in text.
  zarv::WriteManifest(archive, fates, [&text](std::string_view piece) { text += piece; });
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: zarv_fuzz_seeds FOLDER\n");
    return 2;
  }
  const std::string folder = argv[1];
  mkdir(folder.c_str(), 0777);
  for (std::uint64_t number = 0; number < CASES; ++number) {
    const hostile::Case c = hostile::Generate(SEED, number);
    // A case whose data is not of kind DATA_FILE gets length 0.
    const std::uint64_t length = c.data.kind == hostile::DATA_FILE ? c.data.length : 0;
    Put(folder, "format_index", number, LittleEndian64(length) + c.index);
    Put(folder, "open_archive", number, LittleEndian64(length) + c.index);
    // Commands copy the data file: only the short ones.
    if (length <= (1u << 16)) Put(folder, "commands", number, LittleEndian64(length) + c.index);
    const std::string name = SomeName(c);
    // The case number goes in front as one raw byte, 0 to 23, which fits a char.
    Put(folder, "names", number, std::string(1, static_cast<char>(number)) + name);
    Put(folder, "format_names", number, name);
    // The three patterns take turns: case 0 gets "*", case 1 "?*.B?P", case 2 "*A*", case 3 "*"
    // again.
    const std::string pattern = number % 3 == 0 ? "*" : number % 3 == 1 ? "?*.B?P" : "*A*";
    // The NUL between pattern and name is built by count, because a "\0" literal would append
    // nothing.
    Put(folder, "patterns", number, pattern + std::string(1, '\0') + name);
    const std::string manifest = ManifestOf(c, length);
    if (!manifest.empty()) {
      Put(folder, "manifest", number, manifest);
      Put(folder, "pack_manifest", number, manifest);
    }
  }
  return 0;
}
