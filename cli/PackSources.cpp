/*
 * Builds the PackPlan from a folder, led by a manifest if there is one. GatherEntries lists the
 * plain files and chooses the manifest; without one, AddFiles takes the listed files in name
 * order. With one, TakeManifest fills the plan in the manifest's order, and files it does not name
 * are then appended or warned about. The helpers print their own errors and go on where they can,
 * so one run shows several problems. The plan is fit for use only when the status is not
 * EXIT_ERROR.
 */
#include "PackSources.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <unordered_set>

#include "Console.h"
#include "ManifestReader.h"
#include "Messages.h"
#include "PackNames.h"
#include "Paths.h"
#include "platform/Platform.h"

namespace {

const std::string_view MANIFEST_SUFFIX = ".zarv.json";

// The size must be greater, not equal, so a file named just ".zarv.json" is no manifest, while
// "A.zarv.json" is.
bool IsManifestName(std::string_view name) {
  return name.size() > MANIFEST_SUFFIX.size() &&
         name.substr(name.size() - MANIFEST_SUFFIX.size()) == MANIFEST_SUFFIX;
}

// A manifest or one of its side files: never an entry of its own.
bool IsManifestFile(std::string_view name) { return name.find(".zarv.") != std::string_view::npos; }

bool ListFiles(const std::string& folder, std::vector<std::string>* files) {
  std::vector<std::string> names;
  const platform::ErrorCode error = platform::ListFolder(folder, &names);
  if (error != platform::DONE) {
    PrintError("cannot read the folder " + Quoted(folder) + ": " + platform::DescribeError(error));
    return false;
  }
  for (std::string& name : names) {
    // Folders and whatever else is no plain file are passed over without a message.
    if (platform::KindOf(JoinPath(folder, name)) == platform::PathKind::File) {
      files->push_back(std::move(name));
    }
  }
  return true;
}

// --manifest, else the one manifest in the folder; "" for none.
bool ChooseManifest(const PackOptions& options, const std::vector<std::string>& files,
                    std::string* path) {
  // The option's path is used as given, not joined to the folder, and it wins however many
  // manifests the folder holds. Whether it can be read shows only in ReadManifestFile.
  if (!options.manifest.empty()) {
    *path = options.manifest;
    return true;
  }
  std::vector<std::string> found;
  for (const std::string& name : files) {
    if (IsManifestName(name)) found.push_back(name);
  }
  if (found.size() > 1) {
    // Sorted so that the message does not depend on the order in which the system lists the
    // folder.
    std::sort(found.begin(), found.end());
    std::string list;
    for (const std::string& name : found) list += (list.empty() ? "" : ", ") + Quoted(name);
    PrintError(Quoted(options.folder) + " holds " + std::to_string(found.size()) +
               " manifests (" + list + "); --manifest picks one; nothing written");
    return false;
  }
  // With none found, *path is left alone; GatherEntries passes an empty string and takes that as
  // no manifest.
  if (!found.empty()) *path = JoinPath(options.folder, found[0]);
  return true;
}

// The missing text replaces the system's message only when the file is not found; other errors are
// shown as the system describes them.
bool SizeOf(const std::string& path, const char* missing, std::uint64_t* size) {
  const platform::ErrorCode error = platform::SizeOfFile(path, size);
  if (error == platform::DONE) return true;
  PrintError(Quoted(path) + ": " +
             (platform::IsNotFound(error) ? std::string(missing) : platform::DescribeError(error)) +
             "; nothing written");
  return false;
}

// A side that the manifest gives as null is a success and leaves *piece unset. The size stored is
// the file's present one, not the one the manifest recorded, as the file may have been edited
// since.
bool SideOf(const std::optional<ManifestSide>& side, const std::string& manifestFolder,
            std::optional<PackedPiece>* piece) {
  if (!side) return true;
  const std::string path = JoinPath(manifestFolder, side->file);
  std::uint64_t size = 0;
  if (!SizeOf(path, "the manifest names this file, and it is not there", &size)) return false;
  *piece = PackedPiece{path, size};
  return true;
}

bool TakeManifest(const std::string& folder, const std::string& manifestPath,
                  const ReadManifest& manifest, PackPlan* plan) {
  // A problem clears this flag without ending the loop, so the remaining entries are still checked
  // and reported.
  bool taken = true;
  for (std::uint32_t k = 0; k < manifest.entries.size(); ++k) {
    const ManifestEntry& entry = manifest.entries[k];
    const std::string file(manifest.files.Get(k));
    if (!entry.written) {
      PrintError("entry " + std::to_string(k) + " " + Quoted(file) + " was not written by the extract that made " +
                 Quoted(manifestPath) + " (" + manifest.reasons[k] + "); nothing written");
      taken = false;
      continue;
    }
    std::uint64_t size = 0;
    if (!SizeOf(JoinPath(folder, file), "the manifest names this file, and the folder no longer holds it",
                &size)) {
      taken = false;
      continue;
    }
    PackedEntry packed;
    // The name field is copied byte for byte, so the entry keeps its recorded name even where its
    // file is called something else.
    std::memcpy(packed.nameField.data(), entry.nameField, packed.nameField.size());
    packed.file = plan->files.Add(file);
    packed.size = size;
    plan->entries.push_back(packed);
  }
  const std::string manifestFolder = FolderOf(manifestPath);
  // SideOf stands before && so that it runs, and prints its error, even when taken is already
  // false.
  taken = SideOf(manifest.dataBefore, manifestFolder, &plan->dataBefore) && taken;
  taken = SideOf(manifest.dataAfter, manifestFolder, &plan->dataAfter) && taken;
  taken = SideOf(manifest.indexTrailer, manifestFolder, &plan->indexTrailer) && taken;
  if (!taken) return false;

  // The first entry moves by as much as the bytes before it grew or shrank.
  const std::uint64_t first =
      manifest.entries.empty() ? manifest.closingOffset : manifest.entries[0].offset;
  const std::uint64_t recorded = manifest.dataBefore ? manifest.dataBefore->size : 0;
  const std::uint64_t present = plan->dataBefore ? plan->dataBefore->size : 0;
  // With a first offset of 100, 40 bytes recorded before it and 50 present now, the result is 110.
  // An offset below the recorded size would wrap around in the subtraction, so then the present
  // size alone is used.
  plan->firstOffset = first >= recorded ? first - recorded + present : present;
  std::memcpy(plan->closingNameField.data(), manifest.closingNameField, plan->closingNameField.size());
  DataNameField dataName;
  std::memcpy(dataName.data(), manifest.dataNameField, dataName.size());
  plan->dataNameField = dataName;
  return true;
}

// One file to append: bytes decides its place and fills the name field, while name finds it on
// disk.
struct NamedFile {
  std::string bytes;  // the name in code page 932
  std::string name;
  std::uint64_t size;
};

// Appends the files, in the byte order of their code page 932 names.
bool AddFiles(const std::string& folder, const std::vector<std::string>& names, PackPlan* plan) {
  std::vector<NamedFile> files;
  bool added = true;
  for (const std::string& name : names) {
    NamedFile file{std::string(), name, 0};
    const std::string path = JoinPath(folder, name);
    if (!EncodeFileName(name, hed::ENTRY_NAME_FIELD, "entry name", path, &file.bytes) ||
        !SizeOf(path, "it is gone", &file.size)) {
      added = false;
      continue;
    }
    files.push_back(std::move(file));
  }
  // std::string compares its chars as unsigned, so a lead byte such as 0x83 sorts after "z"
  // (0x7A), as byte order asks.
  std::sort(files.begin(), files.end(),
            [](const NamedFile& a, const NamedFile& b) { return a.bytes < b.bytes; });
  for (const NamedFile& file : files) {
    PackedEntry entry;
    // Zeros first, so that a name shorter than the field is padded with them. The copy below has
    // no check of its own and relies on bytes fitting the field, whose width EncodeFileName was
    // given.
    entry.nameField.fill(0);
    std::memcpy(entry.nameField.data(), file.bytes.data(), file.bytes.size());
    entry.file = plan->files.Add(file.name);
    entry.size = file.size;
    plan->entries.push_back(entry);
  }
  return added;
}

}  // namespace

ExitCode GatherEntries(const PackOptions& options, PackPlan* plan) {
  plan->folder = options.folder;
  std::vector<std::string> files;
  std::string manifestPath;
  if (!ListFiles(options.folder, &files) || !ChooseManifest(options, files, &manifestPath)) {
    return EXIT_ERROR;
  }
  if (manifestPath.empty()) return AddFiles(options.folder, files, plan) ? EXIT_OK : EXIT_ERROR;

  ReadManifest manifest;
  std::string why;
  if (!ReadManifestFile(manifestPath, &manifest, &why)) {
    PrintError("cannot read the manifest " + Quoted(manifestPath) + ": " + why + "; nothing written");
    return EXIT_ERROR;
  }
  if (!TakeManifest(options.folder, manifestPath, manifest, plan)) return EXIT_ERROR;

  // The set holds views into the manifest's pool, so it is filled once the pool is complete, and
  // manifest must outlive it.
  std::unordered_set<std::string_view> named;
  for (std::uint32_t k = 0; k < manifest.files.Size(); ++k) named.insert(manifest.files.Get(k));
  std::vector<std::string> extras;
  for (const std::string& name : files) {
    if (!IsManifestFile(name) && named.count(name) == 0) extras.push_back(name);
  }
  // The extras follow the manifest's entries, whose order stays as it was. AddFiles sorts them
  // itself; the sort below only gives the warnings a steady order.
  if (options.add) return AddFiles(options.folder, extras, plan) ? EXIT_OK : EXIT_ERROR;
  std::sort(extras.begin(), extras.end());
  for (const std::string& name : extras) {
    PrintWarning(Quoted(JoinPath(options.folder, name)) +
                 " is not in the manifest; left out (--add takes it)");
  }
  return extras.empty() ? EXIT_OK : EXIT_WARNING;
}
