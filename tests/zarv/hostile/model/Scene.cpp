/*
 * Answers file reads and folder listings for a generated case from memory. Content::Read lays the
 * stored pieces over a buffer of NUL bytes, so a sparse file costs memory for its pieces and the
 * range asked for, not for its full size. Paths are plain strings joined with "/", and the lookups
 * compare them byte for byte, so "a" and "A" are different names here.
 */
#include "Scene.h"

namespace model {

Content Content::Of(const std::string& bytes) {
  Content content;
  content.size = bytes.size();
  if (!bytes.empty()) content.pieces.push_back({0, bytes});
  return content;
}

std::string Content::Read(std::uint64_t offset, std::uint64_t count) const {
  if (offset >= size) return "";
  // Subtracting keeps offset + count from wrapping below. With size 10, offset 8 and count 5, two
  // bytes are returned.
  if (count > size - offset) count = size - offset;
  std::string bytes(static_cast<std::size_t>(count), '\0');
  for (const auto& piece : pieces) {
    const std::uint64_t begin = piece.first > offset ? piece.first : offset;
    const std::uint64_t end = piece.first + piece.second.size() < offset + count
                                  ? piece.first + piece.second.size()
                                  : offset + count;
    for (std::uint64_t at = begin; at < end; ++at) {
      bytes[static_cast<std::size_t>(at - offset)] =
          piece.second[static_cast<std::size_t>(at - piece.first)];
    }
  }
  return bytes;
}

const Node* Scene::Find(const std::string& path) const {
  const auto found = nodes.find(path);
  return found == nodes.end() ? nullptr : &found->second;
}

std::vector<std::string> Scene::NamesIn(const std::string& folder) const {
  const std::string prefix = folder + "/";
  std::vector<std::string> names;
  for (const auto& node : nodes) {
    const std::string& path = node.first;
    if (path.compare(0, prefix.size(), prefix) != 0 || path.size() == prefix.size()) continue;
    const std::string rest = path.substr(prefix.size());
    if (rest.find('/') == std::string::npos) names.push_back(rest);
  }
  return names;
}

std::string JoinedPath(const std::string& folder, const std::string& name) {
  return folder + "/" + name;
}

// The added "/" keeps "out2/A" from counting as below "out".
bool IsBelow(const std::string& path, const std::string& folder) {
  return path == folder || path.compare(0, folder.size() + 1, folder + "/") == 0;
}

}  // namespace model
