// The manifest reader from any text: it never accepts a manifest that could
// lead a read out of its folder or disagree with itself, and what it says of
// one it refuses stays short.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "ManifestReader.h"

static void CheckPlainFile(std::string_view name) {
  FUZZ_CHECK(!name.empty() && name != "." && name != "..");
  FUZZ_CHECK(name.find_first_of("/\\") == std::string_view::npos);
  FUZZ_CHECK(name.find('\0') == std::string_view::npos);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz::ScratchFolder() + "/INDEX.HED.zarv.json";
  fuzz::WriteWholeFile(path, data, size);

  const int descriptors = fuzz::OpenDescriptors();
  zarv::ReadManifest manifest;
  std::string why;
  const bool read = zarv::ReadManifestFile(path, &manifest, &why);
  FUZZ_CHECK(fuzz::OpenDescriptors() == descriptors);
  if (!read) {
    FUZZ_CHECK(!why.empty());
    // A name in it is cut to 255 bytes, each shown in at most six.
    FUZZ_CHECK(why.size() < 6 * 255 + 256);
    return 0;
  }
  FUZZ_CHECK(manifest.files.Size() == manifest.entries.size());
  for (std::uint32_t k = 0; k < manifest.files.Size(); ++k) CheckPlainFile(manifest.files.Get(k));
  for (const auto* side : {&manifest.dataBefore, &manifest.dataAfter, &manifest.indexTrailer}) {
    if (side->has_value()) CheckPlainFile((*side)->file);
  }
  std::size_t unwritten = 0;
  for (const zarv::ManifestEntry& entry : manifest.entries) unwritten += entry.written ? 0 : 1;
  FUZZ_CHECK(manifest.reasons.size() == unwritten);
  for (std::size_t i = 0; i < manifest.reasons.size(); ++i) {
    const std::uint32_t entry = manifest.reasons[i].first;
    FUZZ_CHECK(entry < manifest.entries.size() && !manifest.entries[entry].written);
    FUZZ_CHECK(i == 0 || manifest.reasons[i - 1].first < entry);
  }
  return 0;
}
