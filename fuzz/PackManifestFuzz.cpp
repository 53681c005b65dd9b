// pack on any manifest, in one process, over a folder holding the files the
// manifest names: it gives back what it holds, writes nothing when it fails,
// and never writes an archive that its own checks find broken.
#include <dirent.h>
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Archive.h"
#include "Commands.h"
#include "Console.h"
#include "ExitCodes.h"
#include "FuzzSupport.h"
#include "ManifestReader.h"
#include "OpenArchive.h"

namespace {

std::vector<std::string> NamesIn(const std::string& folder) {
  std::vector<std::string> names;
  DIR* listing = opendir(folder.c_str());
  while (const dirent* entry = readdir(listing)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  closedir(listing);
  return names;
}

// A file of the size the manifest gives, a byte longer for every third one,
// so both a folder as extract left it and one edited since are packed.
void WriteNamed(const std::string& folder, const std::string& name, std::uint64_t size,
                std::uint32_t number) {
  const std::string path = folder + "/" + name;
  struct stat there;
  if (lstat(path.c_str(), &there) == 0) return;  // named twice
  const std::size_t length = static_cast<std::size_t>(size < 4096 ? size : 4096) + number % 3 / 2;
  const std::string bytes(length, static_cast<char>('a' + number % 26));
  fuzz::WriteWholeFile(path, bytes.data(), bytes.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& scratch = fuzz::ScratchFolder();
  fuzz::EmptyFolder(scratch);
  const std::string in = scratch + "/in";
  const std::string out = scratch + "/out";
  FUZZ_CHECK(mkdir(in.c_str(), 0777) == 0 && mkdir(out.c_str(), 0777) == 0);
  const std::string manifestPath = in + "/A.HED.zarv.json";
  fuzz::WriteWholeFile(manifestPath, data, size);

  zarv::ReadManifest manifest;
  std::string why;
  if (zarv::ReadManifestFile(manifestPath, &manifest, &why)) {
    for (std::uint32_t k = 0; k < manifest.entries.size(); ++k)
      WriteNamed(in, std::string(manifest.files.Get(k)), manifest.entries[k].size, k);
    for (const auto* side : {&manifest.dataBefore, &manifest.dataAfter, &manifest.indexTrailer}) {
      if (side->has_value()) WriteNamed(in, (*side)->file, (*side)->size, 0);
    }
  }
  const bool add = size % 2 == 1;
  if (add) WriteNamed(in, "EXTRA.TXT", 5, 0);

  std::vector<std::string> args = {"pack", "-q", in, "-o", out + "/NEW.HED"};
  if (add) args.push_back("--add");
  const int descriptors = fuzz::OpenDescriptors();
  const int status = zarv::RunZarv(args);
  FUZZ_CHECK(fuzz::OpenDescriptors() == descriptors);
  FUZZ_CHECK(zarv::RunMessages().empty());
  FUZZ_CHECK(status == zarv::EXIT_OK || status == zarv::EXIT_WARNING || status == zarv::EXIT_ERROR);
  const std::vector<std::string> written = NamesIn(out);
  if (status == zarv::EXIT_ERROR) {
    FUZZ_CHECK(written.empty());
    return 0;
  }
  FUZZ_CHECK(written.size() == 2);
  const zarv::Archive packed = zarv::OpenArchive(out + "/NEW.HED");
  FUZZ_CHECK(packed.dataSize.has_value());
  FUZZ_CHECK(!zarv::HasStructuralProblem(packed));
  FUZZ_CHECK(zarv::ClosingHeld(packed));
  for (const zarv::Entry& entry : packed.entries) FUZZ_CHECK(entry.sizeKnown);
  return 0;
}
