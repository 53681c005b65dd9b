/*
 * Finds and opens the data file that an index names, and lists index files in a folder.
 * FindDataFile first refuses names that cannot be a plain file there, then tries the exact name,
 * then the names that differ only in case. The first file that opens, and gives its size and
 * identity, is the result; otherwise the lookup carries the reason.
 */
#include "DataFileLookup.h"

#include <algorithm>
#include <vector>

#include "CaseFold.h"
#include "Cp932.h"
#include "Messages.h"
#include "Paths.h"
#include "Platform.h"
#include "Utf8.h"
#include "WindowsNames.h"

namespace zarv {

// Why the name cannot be a file beside the index, or "" when it can.
static std::string RefusalOf(const std::u32string& decoded) {
  const std::string text = NameText(decoded);
  // The first reason that applies is the one reported, so a name such as C:\X is refused for its
  // separator and not for its colon.
  if (decoded.empty()) return "the index names no data file";
  if (HoldsNoText(decoded)) {
    return "the data-file name " + QuotedName(text) + " holds bytes that are no CP932 text";
  }
  // A separator would let the joined path leave the index's folder.
  if (decoded.find_first_of(U"/\\") != std::u32string::npos) {
    return "the data-file name " + QuotedName(text) + " holds a path separator";
  }
  if (decoded.find(U':') != std::u32string::npos) {
    return "the data-file name " + QuotedName(text) +
           " holds a colon, which names a drive or stream";
  }
  if (decoded == U"." || decoded == U"..") {
    return "the data-file name " + QuotedName(text) + " names a folder";
  }
  if (hed::IsDeviceName(decoded)) {
    return "the data-file name " + QuotedName(text) + " names a device";
  }
  return "";
}

static platform::ErrorCode OpenData(const std::string& path, DataLookup* lookup) {
  platform::OwnedFile file;
  platform::ErrorCode error = platform::OpenForReading(path, file.Receive());
  if (error == platform::DONE) error = platform::SizeOf(file.Get(), &lookup->size);
  if (error == platform::DONE) error = platform::IdentityOf(file.Get(), &lookup->id);
  // Only now is the lookup marked found. A failure after the size was read leaves that size
  // behind, so callers must test found first.
  if (error == platform::DONE) {
    lookup->found = true;
    lookup->path = path;
  }
  return error;
}

// The folder's names equal to name ignoring case, in byte order so the
// choice among several is always the same.
static std::vector<std::string> NamesIgnoringCase(const std::string& folder,
                                                  const std::string& name) {
  std::vector<std::string> names;
  std::vector<std::string> matches;
  const auto add = [&names](const std::string& name) { names.push_back(name); };
  // An index given by its bare name has an empty folder, which means the current one. A folder
  // that cannot be listed counts as having no match.
  if (platform::ListFolder(folder.empty() ? "." : folder, add) != platform::DONE) return matches;
  for (const std::string& candidate : names) {
    if (SameIgnoringCase(candidate, name)) matches.push_back(candidate);
  }
  std::sort(matches.begin(), matches.end());
  return matches;
}

DataLookup FindDataFile(const std::string& indexFolder, const std::u32string& decodedName) {
  DataLookup lookup;
  lookup.why = RefusalOf(decodedName);
  if (!lookup.why.empty()) return lookup;

  const std::string name = EncodeUtf8(decodedName);
  const std::string path = JoinPath(indexFolder, name);
  std::string tried = path;
  platform::ErrorCode error = OpenData(tried, &lookup);
  if (error == platform::DONE) return lookup;
  // Only a missing file leads to the search by case. Any other error, such as a denied open,
  // belongs to the exact name and is reported as it is. With both Data.bin and data.bin present
  // for DATA.BIN, Data.bin is tried first, since D sorts before d.
  if (platform::IsNotFound(error)) {
    for (const std::string& other : NamesIgnoringCase(indexFolder, name)) {
      tried = JoinPath(indexFolder, other);
      error = OpenData(tried, &lookup);
      if (error == platform::DONE) return lookup;
    }
  }
  // Here error and tried belong to the last attempt, which may be a name of another case.
  lookup.why = platform::IsNotFound(error) ? "no data file " + Quoted(name) + " beside the index"
                                           : "cannot open the data file " + Quoted(tried) + ": " +
                                                 platform::DescribeError(error);
  return lookup;
}

bool IsIndexFileName(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  // The dot must be tested first, since substr would throw on npos. Only the last suffix counts:
  // A.HED.bak is no index file.
  return dot != std::string::npos && SameIgnoringCase(name.substr(dot), ".HED");
}

std::vector<std::string> IndexFilesBeside(const std::string& path) {
  const std::string folder = FolderOf(path);
  const std::string own = FileNameOf(path);
  std::vector<std::string> found;
  const auto add = [&](const std::string& name) {
    if (IsIndexFileName(name) && name != own) found.push_back(name);
  };
  if (platform::ListFolder(folder.empty() ? "." : folder, add) != platform::DONE) return {};
  std::sort(found.begin(), found.end());
  return found;
}
}  // namespace zarv
