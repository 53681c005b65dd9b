#include "PackSources.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>

#include "CaseFold.h"
#include "Console.h"
#include "GivenNames.h"
#include "ManifestReader.h"
#include "Messages.h"
#include "NameIndex.h"
#include "PackNames.h"
#include "Paths.h"
#include "Platform.h"
#include "Utf8.h"

namespace zarv {

namespace {

const std::string_view MANIFEST_SUFFIX = ".zarv.json";

bool IsManifestName(std::string_view name) {
  return name.size() > MANIFEST_SUFFIX.size() &&
         name.substr(name.size() - MANIFEST_SUFFIX.size()) == MANIFEST_SUFFIX;
}

// A manifest or one of its side files: never an entry of its own.
bool IsManifestFile(std::string_view name) { return name.find(".zarv.") != std::string_view::npos; }

// The regular files in the folder, held as compactly as the index.
struct FolderFiles {
  NamePool names;
  std::vector<std::uint64_t> sizes;
};

bool ListFiles(const std::string& folder, FolderFiles* files) {
  const platform::ErrorCode error =
      platform::ListFiles(folder, [files](const std::string& name, std::uint64_t size) {
        files->names.Add(name);
        files->sizes.push_back(size);
      });
  if (error == platform::DONE) return true;
  PrintError("cannot read the folder " + Quoted(folder) + ": " + platform::DescribeError(error));
  return false;
}

// A file that a manifest names as one of its entries is that entry, however
// it is named: an archive may hold a manifest of its own.
void LeaveOutEntryFiles(const std::string& folder, std::vector<std::string>* candidates) {
  std::vector<bool> entry(candidates->size(), false);
  for (const std::string& candidate : *candidates) {
    ReadManifest manifest;
    std::string why;
    if (!ReadManifestFile(JoinPath(folder, candidate), &manifest, &why)) continue;
    for (std::uint32_t k = 0; k < manifest.files.Size(); ++k) {
      for (std::size_t c = 0; c < candidates->size(); ++c) {
        if (manifest.files.Get(k) == (*candidates)[c] && (*candidates)[c] != candidate)
          entry[c] = true;
      }
    }
  }
  std::vector<std::string> left;
  for (std::size_t c = 0; c < candidates->size(); ++c) {
    if (!entry[c]) left.push_back((*candidates)[c]);
  }
  // Manifests naming one another leave no choice.
  if (!left.empty()) candidates->swap(left);
}

// --manifest, else the one manifest in the folder; "" for none.
bool ChooseManifest(const PackSources& options, const FolderFiles& files, std::string* path) {
  if (!options.manifest.empty()) {
    *path = options.manifest;
    return true;
  }
  std::vector<std::string> found;
  for (std::uint32_t id = 0; id < files.names.Size(); ++id) {
    if (IsManifestName(files.names.Get(id))) found.emplace_back(files.names.Get(id));
  }
  if (found.size() > 1) LeaveOutEntryFiles(options.folder, &found);
  if (found.size() > 1) {
    std::sort(found.begin(), found.end());
    std::string list;
    for (const std::string& name : found) list += (list.empty() ? "" : ", ") + Quoted(name);
    PrintError(Quoted(options.folder) + " holds " + std::to_string(found.size()) + " manifests (" +
               list + "); --manifest picks one; nothing written");
    return false;
  }
  if (!found.empty()) *path = JoinPath(options.folder, found[0]);
  return true;
}

bool SizeOf(const std::string& path, const char* missing, std::uint64_t* size) {
  const platform::ErrorCode error = platform::SizeOfFile(path, size);
  if (error == platform::DONE) return true;
  PrintError(Quoted(path) + ": " +
             (platform::IsNotFound(error) ? std::string(missing) : platform::DescribeError(error)) +
             "; nothing written");
  return false;
}

bool SideOf(const std::optional<ManifestSide>& side, const std::string& manifestFolder,
            std::optional<PackedPiece>* piece) {
  if (!side) return true;
  const std::string path = JoinPath(manifestFolder, side->file);
  std::uint64_t size = 0;
  if (!SizeOf(path, "the manifest names this file, and it is not there", &size)) return false;
  *piece = PackedPiece{path, size};
  return true;
}

bool RefuseUnwritten(const std::string& manifestPath, const ReadManifest& manifest) {
  for (const auto& reason : manifest.reasons) {
    PrintError("entry " + std::to_string(reason.first) + " " +
               Quoted(manifest.files.Get(reason.first)) +
               " was not written by the extract that made " + Quoted(manifestPath) + " (" +
               reason.second + "); nothing written");
  }
  return !manifest.reasons.empty();
}

// The data file holds data_before and then the entries, so the first entry
// starts where data_before ends; an index saying otherwise would point its
// entries at bytes that are not theirs, or past its own data file. Without
// entries the closing offset may lie past the data file, as `test` allows,
// but only where no bytes follow it.
bool RefuseMisplacedEntries(const std::string& manifestPath, const ReadManifest& manifest) {
  const std::uint64_t before = manifest.dataBefore ? manifest.dataBefore->size : 0;
  const bool empty = manifest.entries.empty();
  const std::uint64_t first = empty ? manifest.closingOffset : manifest.entries[0].offset;
  if (first == before || (empty && first > before && !manifest.dataAfter)) return false;
  PrintError(Quoted(manifestPath) + ": " +
             (empty ? std::string("the closing record's \"offset\"") : "entry 0's \"offset\"") +
             " is " + std::to_string(first) + ", but \"data_before\" holds " + Bytes(before) +
             " before it: the index would place " + (empty ? "the closing offset" : "the entries") +
             " where the data file does not; nothing written");
  return true;
}

// The folder's files by name, for looking up the manifest's: exactly, and
// ignoring case where the system would find a file so.
class FileLookup {
 public:
  explicit FileLookup(const FolderFiles& files) : files_(files), exact_(files.names) {
    exact_.Build();
  }
  std::uint32_t Find(std::string_view name) const { return exact_.Find(name); }
  // Made on the first name that is missing exactly, which is rare.
  std::uint32_t FindIgnoringCase(std::string_view name) {
    if (!folded_) {
      folded_ = std::make_unique<GivenNames>(files_.names, files_.names.Size());
      for (std::uint32_t id = 0; id < files_.names.Size(); ++id) {
        const std::u32string folded = Folded(files_.names.Get(id));
        if (folded_->Find(folded) == GivenNames::NONE) folded_->Give(id, folded);
      }
    }
    return folded_->Find(Folded(name));
  }
  static constexpr std::uint32_t NO_FILE = NameIndex::NONE;

 private:
  static std::u32string Folded(std::string_view name) { return FoldCase(DecodeUtf8(name)); }

  const FolderFiles& files_;
  NameIndex exact_;
  std::unique_ptr<GivenNames> folded_;
};

// The manifest's entries from the folder's files; *named marks the files taken.
bool TakeManifest(const std::string& folder, const std::string& manifestPath,
                  const ReadManifest& manifest, const FolderFiles& files, PackPlan* plan,
                  std::vector<bool>* named) {
  if (RefuseUnwritten(manifestPath, manifest)) return false;
  FileLookup lookup(files);
  named->assign(files.names.Size(), false);
  bool taken = true;
  plan->entries.reserve(manifest.entries.size());
  for (std::uint32_t k = 0; k < manifest.entries.size(); ++k) {
    const std::string_view file = manifest.files.Get(k);
    std::uint32_t id = lookup.Find(file);
    std::uint64_t size = 0;
    if (id != FileLookup::NO_FILE) {
      size = files.sizes[id];
    } else {
      // The system may find it where the listing holds another case of its
      // name, as Windows does.
      const std::string path = JoinPath(folder, std::string(file));
      if (!SizeOf(path, "the manifest names this file, and the folder no longer holds it", &size)) {
        taken = false;
        continue;
      }
      id = lookup.FindIgnoringCase(file);
    }
    if (id != FileLookup::NO_FILE) (*named)[id] = true;
    PackedEntry packed;
    std::memcpy(packed.nameField.data(), manifest.entries[k].nameField, packed.nameField.size());
    packed.file = plan->files.Add(file);
    packed.size = size;
    plan->entries.push_back(packed);
  }
  const std::string manifestFolder = FolderOf(manifestPath);
  taken = SideOf(manifest.dataBefore, manifestFolder, &plan->dataBefore) && taken;
  taken = SideOf(manifest.dataAfter, manifestFolder, &plan->dataAfter) && taken;
  taken = SideOf(manifest.indexTrailer, manifestFolder, &plan->indexTrailer) && taken;
  if (!taken) return false;

  if (RefuseMisplacedEntries(manifestPath, manifest)) return false;
  // The first entry moves by as much as the bytes before it grew or shrank.
  const std::uint64_t first =
      manifest.entries.empty() ? manifest.closingOffset : manifest.entries[0].offset;
  const std::uint64_t recorded = manifest.dataBefore ? manifest.dataBefore->size : 0;
  const std::uint64_t present = plan->dataBefore ? plan->dataBefore->size : 0;
  plan->firstOffset = first - recorded + present;
  std::memcpy(plan->closingNameField.data(), manifest.closingNameField,
              plan->closingNameField.size());
  DataNameField dataName;
  std::memcpy(dataName.data(), manifest.dataNameField, dataName.size());
  plan->dataNameField = dataName;
  return true;
}

// Appends the files, in the byte order of their code page 932 names: the
// order of their NUL-padded fields, since no name holds a NUL.
bool AddFiles(const std::string& folder, const FolderFiles& files,
              const std::vector<std::uint32_t>& ids, PackPlan* plan) {
  const std::size_t start = plan->entries.size();
  bool added = true;
  std::string bytes;
  for (std::uint32_t id : ids) {
    const std::string name(files.names.Get(id));
    if (!EncodeFileName(name, hed::ENTRY_NAME_FIELD, "entry name", JoinPath(folder, name),
                        &bytes)) {
      added = false;
      continue;
    }
    PackedEntry entry;
    entry.nameField.fill(0);
    std::memcpy(entry.nameField.data(), bytes.data(), bytes.size());
    entry.file = plan->files.Add(name);
    entry.size = files.sizes[id];
    plan->entries.push_back(entry);
  }
  std::sort(plan->entries.begin() + static_cast<std::ptrdiff_t>(start), plan->entries.end(),
            [](const PackedEntry& a, const PackedEntry& b) { return a.nameField < b.nameField; });
  return added;
}

}  // namespace

ExitCode GatherEntries(const PackSources& options, PackPlan* plan) {
  plan->folder = options.folder;
  FolderFiles files;
  std::string manifestPath;
  if (!ListFiles(options.folder, &files) || !ChooseManifest(options, files, &manifestPath)) {
    return EXIT_ERROR;
  }
  if (manifestPath.empty()) {
    std::vector<std::uint32_t> all(files.names.Size());
    for (std::uint32_t id = 0; id < all.size(); ++id) all[id] = id;
    return AddFiles(options.folder, files, all, plan) ? EXIT_OK : EXIT_ERROR;
  }

  std::vector<std::uint32_t> extras;
  {
    ReadManifest manifest;
    std::string why;
    if (!ReadManifestFile(manifestPath, &manifest, &why)) {
      PrintError("cannot read the manifest " + Quoted(manifestPath) + ": " + why +
                 "; nothing written");
      return EXIT_ERROR;
    }
    std::vector<bool> named;
    if (!TakeManifest(options.folder, manifestPath, manifest, files, plan, &named))
      return EXIT_ERROR;
    for (std::uint32_t id = 0; id < files.names.Size(); ++id) {
      if (!named[id] && !IsManifestFile(files.names.Get(id))) extras.push_back(id);
    }
  }
  if (options.add) return AddFiles(options.folder, files, extras, plan) ? EXIT_OK : EXIT_ERROR;
  std::vector<std::string> left;
  for (std::uint32_t id : extras) left.emplace_back(files.names.Get(id));
  std::sort(left.begin(), left.end());
  plan->leftOut = left;
  for (const std::string& name : left) {
    PrintWarning(Quoted(JoinPath(options.folder, name)) +
                 " is not in the manifest; left out (--add takes it)");
  }
  return left.empty() ? EXIT_OK : EXIT_WARNING;
}

}  // namespace zarv
