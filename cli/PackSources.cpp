#include "PackSources.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "Console.h"
#include "ManifestReader.h"
#include "Messages.h"
#include "PackNames.h"
#include "Paths.h"
#include "platform/Platform.h"

namespace {

const std::string_view MANIFEST_SUFFIX = ".zarv.json";

bool IsManifestName(std::string_view name) {
  return name.size() > MANIFEST_SUFFIX.size() &&
         name.substr(name.size() - MANIFEST_SUFFIX.size()) == MANIFEST_SUFFIX;
}

// A manifest or one of its side files: never an entry of its own.
bool IsManifestFile(std::string_view name) { return name.find(".zarv.") != std::string_view::npos; }

// The regular files directly in the folder (a link is none).
bool ListFiles(const PackOptions& options, const platform::Folder& folder, NamePool* files) {
  const platform::ErrorCode error =
      platform::ListFolderKinds(folder, [files](std::string_view name, platform::PathKind kind) {
        if (kind == platform::PathKind::File) files->Add(name);
      });
  if (error != platform::DONE) {
    PrintError("cannot read the folder " + Quoted(options.folder) + ": " + platform::DescribeError(error));
    return false;
  }
  return true;
}

// --manifest, else the one manifest in the folder; "" for none.
bool ChooseManifest(const PackOptions& options, const NamePool& files, std::string* path) {
  if (!options.manifest.empty()) {
    *path = options.manifest;
    return true;
  }
  std::vector<std::string> found;
  for (std::uint32_t k = 0; k < files.Size(); ++k) {
    if (IsManifestName(files.Get(k))) found.emplace_back(files.Get(k));
  }
  if (found.size() > 1) {
    std::sort(found.begin(), found.end());
    std::string list;
    for (const std::string& name : found) list += (list.empty() ? "" : ", ") + Quoted(name);
    PrintError(Quoted(options.folder) + " holds " + std::to_string(found.size()) +
               " manifests (" + list + "); --manifest picks one; nothing written");
    return false;
  }
  if (!found.empty()) *path = JoinPath(options.folder, found[0]);
  return true;
}

void ReportSizeFailure(const std::string& path, const char* missing, platform::ErrorCode error) {
  PrintError(Quoted(path) + ": " +
             (platform::IsNotFound(error) ? std::string(missing) : platform::DescribeError(error)) +
             "; nothing written");
}

bool SizeOf(const std::string& path, const char* missing, std::uint64_t* size) {
  const platform::ErrorCode error = platform::SizeOfFile(path, size);
  if (error == platform::DONE) return true;
  ReportSizeFailure(path, missing, error);
  return false;
}

bool SizeInFolder(const PackOptions& options, const platform::Folder& folder, const std::string& name,
                  const char* missing, std::uint64_t* size) {
  const platform::ErrorCode error = platform::SizeInFolder(folder, name, size);
  if (error == platform::DONE) return true;
  ReportSizeFailure(JoinPath(options.folder, name), missing, error);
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

// The plan takes the manifest's file names: an entry's file is its index.
bool TakeManifest(const PackOptions& options, const platform::Folder& folder,
                  const std::string& manifestPath, ReadManifest* manifest, PackPlan* plan) {
  bool taken = true;
  plan->entries.reserve(manifest->entries.size());
  for (std::uint32_t k = 0; k < manifest->entries.size(); ++k) {
    const ManifestEntry& entry = manifest->entries[k];
    const std::string file(manifest->files.Get(k));
    if (!entry.written) {
      PrintError("entry " + std::to_string(k) + " " + Quoted(file) + " was not written by the extract that made " +
                 Quoted(manifestPath) + " (" + manifest->reasons[k] + "); nothing written");
      taken = false;
      continue;
    }
    std::uint64_t size = 0;
    if (!SizeInFolder(options, folder, file,
                      "the manifest names this file, and the folder no longer holds it", &size)) {
      taken = false;
      continue;
    }
    PackedEntry packed;
    std::memcpy(packed.nameField.data(), entry.nameField, packed.nameField.size());
    packed.file = k;
    packed.size = size;
    plan->entries.push_back(packed);
  }
  plan->files = std::move(manifest->files);
  const ReadManifest& kept = *manifest;
  const std::string manifestFolder = FolderOf(manifestPath);
  taken = SideOf(kept.dataBefore, manifestFolder, &plan->dataBefore) && taken;
  taken = SideOf(kept.dataAfter, manifestFolder, &plan->dataAfter) && taken;
  taken = SideOf(kept.indexTrailer, manifestFolder, &plan->indexTrailer) && taken;
  if (!taken) return false;

  // The first entry moves by as much as the bytes before it grew or shrank.
  const std::uint64_t first =
      kept.entries.empty() ? kept.closingOffset : kept.entries[0].offset;
  const std::uint64_t recorded = kept.dataBefore ? kept.dataBefore->size : 0;
  const std::uint64_t present = plan->dataBefore ? plan->dataBefore->size : 0;
  plan->firstOffset = first >= recorded ? first - recorded + present : present;
  std::memcpy(plan->closingNameField.data(), kept.closingNameField, plan->closingNameField.size());
  DataNameField dataName;
  std::memcpy(dataName.data(), kept.dataNameField, dataName.size());
  plan->dataNameField = dataName;
  return true;
}

struct NamedFile {
  std::string bytes;  // the name in code page 932
  std::string name;
  std::uint64_t size;
};

// Appends the files, in the byte order of their code page 932 names.
bool AddFiles(const PackOptions& options, const platform::Folder& folder, const NamePool& listed,
              const std::vector<std::uint32_t>& chosen, PackPlan* plan) {
  std::vector<NamedFile> files;
  bool added = true;
  for (const std::uint32_t id : chosen) {
    const std::string name(listed.Get(id));
    NamedFile file{std::string(), name, 0};
    if (!EncodeFileName(name, hed::ENTRY_NAME_FIELD, "entry name", JoinPath(options.folder, name),
                        &file.bytes) ||
        !SizeInFolder(options, folder, name, "it is gone", &file.size)) {
      added = false;
      continue;
    }
    files.push_back(std::move(file));
  }
  std::sort(files.begin(), files.end(),
            [](const NamedFile& a, const NamedFile& b) { return a.bytes < b.bytes; });
  for (const NamedFile& file : files) {
    PackedEntry entry;
    entry.nameField.fill(0);
    std::memcpy(entry.nameField.data(), file.bytes.data(), file.bytes.size());
    entry.file = plan->files.Add(file.name);
    entry.size = file.size;
    plan->entries.push_back(entry);
  }
  return added;
}

std::vector<std::uint32_t> AllOf(const NamePool& pool) {
  std::vector<std::uint32_t> ids(pool.Size());
  for (std::uint32_t k = 0; k < pool.Size(); ++k) ids[k] = k;
  return ids;
}

// The listed files that are no manifest's and that the plan does not name, in
// byte order.
std::vector<std::uint32_t> Unnamed(const NamePool& listed, const NamePool& named) {
  const auto byName = [](const NamePool& pool) {
    return [&pool](std::uint32_t a, std::uint32_t b) { return pool.Get(a) < pool.Get(b); };
  };
  std::vector<std::uint32_t> names = AllOf(named);
  std::sort(names.begin(), names.end(), byName(named));
  std::vector<std::uint32_t> extras;
  for (std::uint32_t k = 0; k < listed.Size(); ++k) {
    const std::string_view name = listed.Get(k);
    const auto found = std::lower_bound(names.begin(), names.end(), name,
                                        [&named](std::uint32_t id, std::string_view wanted) {
                                          return named.Get(id) < wanted;
                                        });
    const bool isNamed = found != names.end() && named.Get(*found) == name;
    if (!IsManifestFile(name) && !isNamed) extras.push_back(k);
  }
  std::sort(extras.begin(), extras.end(), byName(listed));
  return extras;
}

ExitCode GatherFrom(const PackOptions& options, const platform::Folder& folder, PackPlan* plan) {
  NamePool files;
  std::string manifestPath;
  if (!ListFiles(options, folder, &files) || !ChooseManifest(options, files, &manifestPath)) {
    return EXIT_ERROR;
  }
  if (manifestPath.empty()) {
    return AddFiles(options, folder, files, AllOf(files), plan) ? EXIT_OK : EXIT_ERROR;
  }

  ReadManifest manifest;
  std::string why;
  if (!ReadManifestFile(manifestPath, &manifest, &why)) {
    PrintError("cannot read the manifest " + Quoted(manifestPath) + ": " + why + "; nothing written");
    return EXIT_ERROR;
  }
  if (!TakeManifest(options, folder, manifestPath, &manifest, plan)) return EXIT_ERROR;

  const std::vector<std::uint32_t> extras = Unnamed(files, plan->files);
  if (options.add) return AddFiles(options, folder, files, extras, plan) ? EXIT_OK : EXIT_ERROR;
  for (const std::uint32_t id : extras) {
    PrintWarning(Quoted(JoinPath(options.folder, std::string(files.Get(id)))) +
                 " is not in the manifest; left out (--add takes it)");
  }
  return extras.empty() ? EXIT_OK : EXIT_WARNING;
}

}  // namespace

ExitCode GatherEntries(const PackOptions& options, PackPlan* plan) {
  plan->folder = options.folder;
  platform::Folder folder;
  const platform::ErrorCode error = platform::OpenFolder(options.folder, &folder);
  if (error != platform::DONE) {
    PrintError("cannot read the folder " + Quoted(options.folder) + ": " + platform::DescribeError(error));
    return EXIT_ERROR;
  }
  const ExitCode status = GatherFrom(options, folder, plan);
  platform::CloseFolder(&folder);
  return status;
}
