// The manifest reader from any text: it never accepts a manifest that could
// lead a read out of its folder or disagree with itself, and what it says of
// one it refuses stays short. Read as extract lays it out, line by line, or on
// one line, it reads alike.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "FuzzSupport.h"
#include "ManifestReader.h"

static void CheckPlainFile(std::string_view name) {
  FUZZ_CHECK(!name.empty() && name != "." && name != "..");
  FUZZ_CHECK(name.find_first_of("/\\") == std::string_view::npos);
  FUZZ_CHECK(name.find('\0') == std::string_view::npos);
}

// A tab for each newline: whitespace for whitespace, and as wrong as a newline
// inside a string, so the same document, but one line, which only the
// general parser reads.
static void CheckReadAlikeOnOneLine(const std::uint8_t* data, std::size_t size, bool read,
                                    const zarv::ReadManifest& manifest, const std::string& why) {
  std::string text(reinterpret_cast<const char*>(data), size);
  if (text.find('\n') == std::string::npos) return;
  std::replace(text.begin(), text.end(), '\n', '\t');
  const std::string path = fuzz::ScratchFolder() + "/ONE.HED.zarv.json";
  fuzz::WriteWholeFile(path, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  zarv::ReadManifest general;
  std::string generalWhy;
  FUZZ_CHECK(zarv::ReadManifestFile(path, &general, &generalWhy) == read);
  FUZZ_CHECK(generalWhy == why);
  if (!read) return;
  FUZZ_CHECK(general.entries.size() == manifest.entries.size());
  for (std::size_t k = 0; k < manifest.entries.size(); ++k) {
    const zarv::ManifestEntry& a = manifest.entries[k];
    const zarv::ManifestEntry& b = general.entries[k];
    FUZZ_CHECK(std::memcmp(a.nameField, b.nameField, sizeof a.nameField) == 0);
    FUZZ_CHECK(a.offset == b.offset && a.size == b.size && a.written == b.written);
    FUZZ_CHECK(manifest.files.Get(static_cast<std::uint32_t>(k)) ==
               general.files.Get(static_cast<std::uint32_t>(k)));
  }
  FUZZ_CHECK(general.reasons == manifest.reasons);
  FUZZ_CHECK(general.indexSize == manifest.indexSize && general.dataSize == manifest.dataSize);
  FUZZ_CHECK(general.closingOffset == manifest.closingOffset);
  FUZZ_CHECK(std::memcmp(general.dataNameField, manifest.dataNameField,
                         sizeof manifest.dataNameField) == 0);
  FUZZ_CHECK(std::memcmp(general.closingNameField, manifest.closingNameField,
                         sizeof manifest.closingNameField) == 0);
  for (const auto& side : {std::make_pair(&manifest.dataBefore, &general.dataBefore),
                           std::make_pair(&manifest.dataAfter, &general.dataAfter),
                           std::make_pair(&manifest.indexTrailer, &general.indexTrailer)}) {
    FUZZ_CHECK(side.first->has_value() == side.second->has_value());
    if (side.first->has_value()) {
      FUZZ_CHECK((*side.first)->file == (*side.second)->file);
      FUZZ_CHECK((*side.first)->size == (*side.second)->size);
    }
  }
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz::ScratchFolder() + "/INDEX.HED.zarv.json";
  fuzz::WriteWholeFile(path, data, size);

  const int descriptors = fuzz::OpenDescriptors();
  zarv::ReadManifest manifest;
  std::string why;
  const bool read = zarv::ReadManifestFile(path, &manifest, &why);
  FUZZ_CHECK(fuzz::OpenDescriptors() == descriptors);
  CheckReadAlikeOnOneLine(data, size, read, manifest, why);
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
