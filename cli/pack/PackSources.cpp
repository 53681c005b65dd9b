#include "PackSources.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>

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

// A name extract or pack makes for a moment: ".zarv-N.tmp".
bool IsTemporaryName(std::string_view name) {
  const std::string_view start = ".zarv-";
  const std::string_view end = ".tmp";
  if (name.size() <= start.size() + end.size() || name.substr(0, start.size()) != start ||
      name.substr(name.size() - end.size()) != end) {
    return false;
  }
  const std::string_view number =
      name.substr(start.size(), name.size() - start.size() - end.size());
  return number.find_first_not_of("0123456789") == std::string_view::npos;
}

// The regular files in the folder, held as compactly as the index, and the
// names of what is no regular file.
struct FolderFiles {
  NamePool names;
  std::vector<std::uint64_t> sizes;
  std::vector<platform::FileId> ids;  // where the listing gives them
  std::vector<std::pair<std::string, platform::PathKind>> others;
};

bool ListFiles(const std::string& folder, bool followLinks, FolderFiles* files) {
  const platform::ErrorCode error =
      platform::ListFiles(folder, [&](const std::string& name, const platform::ListedFile& listed) {
        platform::ListedFile taken = listed;
        if (listed.kind == platform::PathKind::Link && followLinks) {
          const std::string path = JoinPath(folder, name);
          // What it names, when that is a regular file.
          if (platform::SizeOfFile(path, &taken.size) == platform::DONE &&
              platform::IdentityOfPath(path, true, &taken.id) == platform::DONE) {
            taken.kind = platform::PathKind::File;
          }
        }
        if (taken.kind != platform::PathKind::File) {
          files->others.emplace_back(name, taken.kind);
          return;
        }
        files->names.Add(name);
        files->sizes.push_back(taken.size);
        files->ids.push_back(taken.id);
      });
  if (error == platform::DONE) return true;
  PrintError("cannot read the folder " + Quoted(folder) + ": " + platform::DescribeError(error));
  return false;
}

const char* KindName(platform::PathKind kind) {
  switch (kind) {
    case platform::PathKind::Folder:
      return "a folder";
    case platform::PathKind::Link:
      return "a link";
    default:
      return "no regular file";
  }
}

// Pack's two targets, as the folder's listing or a look at them finds them.
class Targets {
 public:
  Targets(const std::string& folder, const std::vector<std::string>& paths) : paths_(paths) {
    for (const std::string& path : paths_) {
      platform::FileId id;
      const bool there = platform::IdentityOfPath(path, false, &id) == platform::DONE;
      ids_.push_back(there ? id : platform::FileId());
      there_.push_back(there);
    }
    const std::string targetFolder = FolderOf(paths_[0]);
    inFolder_ = platform::SameFile(targetFolder.empty() ? "." : targetFolder,
                                   folder.empty() ? "." : folder);
  }

  // The target that a listed file of the folder is, or null.
  const std::string* Listed(std::string_view name, const platform::FileId& id) const {
    for (std::size_t k = 0; k < paths_.size(); ++k) {
      if (!there_[k]) continue;
      // Without identities from the listing, a name of the same folder.
      const bool same = id == platform::FileId()
                            ? inFolder_ && SameIgnoringCase(name, FileNameOf(paths_[k]))
                            : id == ids_[k];
      if (same) return &paths_[k];
    }
    return nullptr;
  }

  // The target that the file at path is, or null.
  const std::string* At(const std::string& path) const {
    platform::FileId id;
    if (platform::IdentityOfPath(path, true, &id) != platform::DONE) return nullptr;
    for (std::size_t k = 0; k < paths_.size(); ++k) {
      if (there_[k] && ids_[k] == id) return &paths_[k];
    }
    return nullptr;
  }

 private:
  std::vector<std::string> paths_;
  std::vector<platform::FileId> ids_;
  std::vector<bool> there_;
  bool inFolder_ = false;
};

bool RefuseTarget(const std::string* target, const std::string& source) {
  if (target == nullptr) return false;
  PrintError(Quoted(*target) + " would replace " + Quoted(source) +
             ", which pack reads; choose another name for it; nothing written");
  return true;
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
  // A manifest that is a link is refused as any file it names would be, not
  // passed over for a folder without one.
  for (const auto& other : files.others) {
    if (found.empty() && other.second == platform::PathKind::Link && IsManifestName(other.first)) {
      PrintError(Quoted(JoinPath(options.folder, other.first)) +
                 " is a link, which pack follows only with --follow-links; nothing written");
      return false;
    }
  }
  return true;
}

bool SizeOf(const std::string& path, const char* missing, bool followLinks, std::uint64_t* size) {
  if (!followLinks && platform::KindOf(path) == platform::PathKind::Link) {
    PrintError(Quoted(path) +
               " is a link, which pack follows only with --follow-links; "
               "nothing written");
    return false;
  }
  const platform::ErrorCode error = platform::SizeOfFile(path, size);
  if (error == platform::DONE) return true;
  PrintError(Quoted(path) + ": " +
             (platform::IsNotFound(error) ? std::string(missing) : platform::DescribeError(error)) +
             "; nothing written");
  return false;
}

bool SideOf(const std::optional<ManifestSide>& side, const std::string& manifestFolder,
            const PackSources& options, const Targets& targets, std::optional<PackedPiece>* piece) {
  if (!side) return true;
  const std::string path = JoinPath(manifestFolder, side->file);
  std::uint64_t size = 0;
  if (!SizeOf(path, "the manifest names this file, and it is not there", options.followLinks,
              &size) ||
      RefuseTarget(targets.At(path), path)) {
    return false;
  }
  *piece = PackedPiece{path, size};
  return true;
}

bool RefuseUnwritten(const std::string& manifestPath, const ReadManifest& manifest) {
  for (const auto& reason : manifest.reasons) {
    PrintError("entry " + std::to_string(reason.first) + " " +
               QuotedName(manifest.files.Get(reason.first)) +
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

// The manifest's entries from the folder's files, each naming its file by its place in
// manifest.files; *named marks the files taken.
bool TakeManifest(const PackSources& options, const std::string& manifestPath,
                  const ReadManifest& manifest, const FolderFiles& files, const Targets& targets,
                  PackPlan* plan, std::vector<bool>* named) {
  const std::string& folder = options.folder;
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
      // The path is made only for the message: a path per entry would cost
      // more than the rest of the loop.
      if (const std::string* target = targets.Listed(file, files.ids[id])) {
        RefuseTarget(target, JoinPath(folder, std::string(file)));
        taken = false;
        continue;
      }
    } else {
      // The system may find it where the listing holds another case of its
      // name, as Windows does.
      const std::string path = JoinPath(folder, std::string(file));
      if (!SizeOf(path, "the manifest names this file, and the folder no longer holds it",
                  options.followLinks, &size) ||
          RefuseTarget(targets.At(path), path)) {
        taken = false;
        continue;
      }
      id = lookup.FindIgnoringCase(file);
    }
    if (id != FileLookup::NO_FILE) (*named)[id] = true;
    PackedEntry packed;
    std::memcpy(packed.nameField.data(), manifest.entries[k].nameField, packed.nameField.size());
    packed.file = k;  // the manifest's names become the plan's, once all are taken
    packed.size = size;
    plan->entries.push_back(packed);
  }
  const std::string manifestFolder = FolderOf(manifestPath);
  taken = SideOf(manifest.dataBefore, manifestFolder, options, targets, &plan->dataBefore) && taken;
  taken = SideOf(manifest.dataAfter, manifestFolder, options, targets, &plan->dataAfter) && taken;
  taken =
      SideOf(manifest.indexTrailer, manifestFolder, options, targets, &plan->indexTrailer) && taken;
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

// What the folder holds that pack does not take, and says so.
static ExitCode ReportLeftOut(const std::string& folder, const FolderFiles& files,
                              const std::vector<std::uint32_t>& unnamed, PackPlan* plan) {
  std::vector<std::pair<std::string, std::string>> left;
  for (std::uint32_t id : unnamed) {
    left.emplace_back(std::string(files.names.Get(id)), "is not in the manifest");
  }
  for (const auto& other : files.others) {
    if (IsTemporaryName(other.first)) continue;
    left.emplace_back(other.first, std::string("is ") + KindName(other.second) +
                                       (other.second == platform::PathKind::Link
                                            ? " (--follow-links takes what it names)"
                                            : ""));
  }
  std::sort(left.begin(), left.end());
  for (const auto& [name, why] : left) plan->leftOut.push_back(name);
  for (const auto& [name, why] : left) {
    const bool file = why == "is not in the manifest";
    PrintWarning(Quoted(JoinPath(folder, name)) + " " + why +
                 (file ? "; left out (--add takes it)" : "; left out"));
  }
  return left.empty() ? EXIT_OK : EXIT_WARNING;
}

ExitCode GatherEntries(const PackSources& options, PackPlan* plan) {
  plan->folder = options.folder;
  plan->followLinks = options.followLinks;
  FolderFiles files;
  std::string manifestPath;
  if (!ListFiles(options.folder, options.followLinks, &files) ||
      !ChooseManifest(options, files, &manifestPath)) {
    return EXIT_ERROR;
  }

  std::vector<std::uint32_t> extras;
  std::unique_ptr<Targets> targets;
  const auto unnamed = [&](std::uint32_t id) {
    const std::string_view name = files.names.Get(id);
    return !IsTemporaryName(name) && targets->Listed(name, files.ids[id]) == nullptr;
  };
  if (manifestPath.empty()) {
    targets = std::make_unique<Targets>(
        options.folder, std::vector<std::string>{options.index, options.data(*plan)});
    for (std::uint32_t id = 0; id < files.names.Size(); ++id) {
      if (unnamed(id)) extras.push_back(id);
    }
    if (!AddFiles(options.folder, files, extras, plan)) return EXIT_ERROR;
    return ReportLeftOut(options.folder, files, {}, plan);
  }

  {
    ReadManifest manifest;
    std::string why;
    if (!options.followLinks && platform::KindOf(manifestPath) == platform::PathKind::Link) {
      PrintError(Quoted(manifestPath) +
                 " is a link, which pack follows only with --follow-links; nothing written");
      return EXIT_ERROR;
    }
    if (!ReadManifestFile(manifestPath, &manifest, &why)) {
      PrintError("cannot read the manifest " + Quoted(manifestPath) + ": " + why +
                 "; nothing written");
      return EXIT_ERROR;
    }
    // The data file's name may come from the manifest.
    DataNameField dataName;
    std::memcpy(dataName.data(), manifest.dataNameField, dataName.size());
    plan->dataNameField = dataName;
    targets = std::make_unique<Targets>(
        options.folder, std::vector<std::string>{options.index, options.data(*plan)});
    if (RefuseTarget(targets->At(manifestPath), manifestPath)) return EXIT_ERROR;
    std::vector<bool> named;
    if (!TakeManifest(options, manifestPath, manifest, files, *targets, plan, &named))
      return EXIT_ERROR;
    // Moved, not copied: a second copy of 65,535 names would count in pack's peak memory.
    plan->files = std::move(manifest.files);
    for (std::uint32_t id = 0; id < files.names.Size(); ++id) {
      if (!named[id] && !IsManifestFile(files.names.Get(id)) && unnamed(id)) extras.push_back(id);
    }
  }
  if (options.add) {
    const bool none = plan->entries.empty();
    if (!AddFiles(options.folder, files, extras, plan)) return EXIT_ERROR;
    // An archive without entries may close past its data file; entries
    // cannot start there, only where data_before ends.
    if (none && !plan->entries.empty())
      plan->firstOffset = plan->dataBefore ? plan->dataBefore->size : 0;
    extras.clear();
  }
  return ReportLeftOut(options.folder, files, extras, plan);
}

}  // namespace zarv
