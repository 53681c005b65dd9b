#pragma once
// A scene laid out on disk, and what a folder tree holds, to compare before
// and after a run.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "model/Scene.h"

// Writes every node of the scene below folder (which must exist).
void WriteScene(const std::string& folder, const model::Scene& scene);

struct PathState {
  bool folder = false;
  bool link = false;
  std::uint64_t size = 0;
  // A file's bytes, when it is small enough to hold; a larger one is known
  // by its times and inode, which any write would change.
  std::optional<std::string> bytes;
  std::int64_t modified = 0;
  std::int64_t changed = 0;
  std::uint64_t inode = 0;

  bool operator==(const PathState& other) const;
};

// Every path below folder, by its path from folder.
using Tree = std::map<std::string, PathState>;
Tree Snapshot(const std::string& folder);

std::string Describe(const PathState& state);
