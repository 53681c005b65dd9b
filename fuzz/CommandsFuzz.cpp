// zarv's commands, called in this one process on any archive: every command
// gives back what it holds, an archive extracted without errors packs back to
// the same bytes and compares equal, and a second extract into the same folder
// does as the first.
#include <dirent.h>
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "Archive.h"
#include "Commands.h"
#include "Console.h"
#include "Cp932.h"
#include "ExitCodes.h"
#include "FuzzSupport.h"
#include "IndexLayout.h"
#include "OpenArchive.h"
#include "SafeName.h"

namespace {

int Run(const std::vector<std::string>& args) {
  const int descriptors = fuzz::OpenDescriptors();
  const int status = zarv::RunZarv(args);
  FUZZ_CHECK(fuzz::OpenDescriptors() == descriptors);
  FUZZ_CHECK(zarv::RunMessages().empty());
  FUZZ_CHECK(status == zarv::EXIT_OK || status == zarv::EXIT_WARNING || status == zarv::EXIT_ERROR);
  return status;
}

// Nothing but the archive's own files, whatever the command's outcome: no
// temporary stays behind.
void CheckOnlyArchiveFiles(const std::string& folder, const std::string& index) {
  const zarv::Archive archive = zarv::OpenArchive(index);
  std::set<std::string> names;
  for (std::uint32_t id = 0; id < archive.names.Size(); ++id) names.emplace(archive.names.Get(id));
  DIR* listing = opendir(folder.c_str());
  if (listing == nullptr) return;
  while (const dirent* entry = readdir(listing)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") FUZZ_CHECK(names.count(name) == 1);
  }
  closedir(listing);
}

// Windows could hold no data file of that name, so pack makes none.
bool RefusedDataName(const std::string& index) {
  const auto* field = reinterpret_cast<const std::uint8_t*>(index.data());
  const std::u32string decoded =
      zarv::DecodeCp932(field, hed::NameLength(field, hed::DATA_NAME_FIELD));
  return zarv::MakeSafeName(decoded).name != decoded;
}

std::string OnlyFileBeside(const std::string& folder, const std::string& besides) {
  std::string found;
  DIR* listing = opendir(folder.c_str());
  while (const dirent* entry = readdir(listing)) {
    const std::string name = entry->d_name;
    if (name != "." && name != ".." && name != besides) {
      FUZZ_CHECK(found.empty());
      found = name;
    }
  }
  closedir(listing);
  return found;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& scratch = fuzz::ScratchFolder();
  fuzz::EmptyFolder(scratch);
  const std::string archiveFolder = scratch + "/archive";
  const std::string output = scratch + "/out";
  const std::string packed = scratch + "/packed";
  FUZZ_CHECK(mkdir(archiveFolder.c_str(), 0777) == 0 && mkdir(packed.c_str(), 0777) == 0);
  // The whole data file is copied by extract and pack: kept small.
  const fuzz::ArchiveBytes bytes = fuzz::SplitArchiveBytes(data, size, 1u << 16);
  const std::string index = fuzz::WriteArchive(archiveFolder, bytes, 1u << 16);
  const std::string dataName = OnlyFileBeside(archiveFolder, "INDEX.HED");

  for (const char* command : {"list", "test"}) {
    Run({command, index});
    Run({command, "--json", index});
  }
  const int extracted = Run({"extract", "-q", index, "-o", output});
  CheckOnlyArchiveFiles(output, index);
  // Nothing the first run held keeps the second from doing the same.
  FUZZ_CHECK(Run({"extract", "-q", index, "-o", output}) == extracted);
  CheckOnlyArchiveFiles(output, index);
  FUZZ_CHECK(fuzz::ReadWholeFile(index) == bytes.index);
  if (extracted == zarv::EXIT_ERROR) return 0;

  const std::string newIndex = packed + "/NEW.HED";
  const int pack = Run({"pack", "-q", output, "-o", newIndex});
  if (RefusedDataName(bytes.index)) {
    FUZZ_CHECK(pack == zarv::EXIT_ERROR && OnlyFileBeside(packed, "").empty());
    return 0;
  }
  FUZZ_CHECK(pack == zarv::EXIT_OK);
  FUZZ_CHECK(fuzz::ReadWholeFile(newIndex) == bytes.index);
  const std::string newData = OnlyFileBeside(packed, "NEW.HED");
  FUZZ_CHECK(!dataName.empty() && !newData.empty());
  FUZZ_CHECK(fuzz::ReadWholeFile(packed + "/" + newData) ==
             fuzz::ReadWholeFile(archiveFolder + "/" + dataName));
  FUZZ_CHECK(Run({"compare", index, newIndex}) == zarv::EXIT_OK);
  Run({"compare", "--json", index, newIndex});
  return 0;
}
