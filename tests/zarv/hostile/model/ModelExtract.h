#pragma once
// What `zarv extract` must leave: its exit status, and the output folder's
// whole tree afterwards (every other path of the scene stays as it was).
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "ModelReport.h"
#include "Scene.h"

namespace model {

struct ExtractResult {
  int status = 0;
  bool folderMade = false;  // the output folder exists afterwards
  // The files written into the output folder, by name, with their bytes;
  // everything else there stays as it was. The manifest is left out.
  std::map<std::string, std::string> written;
  std::optional<std::string> manifestName;  // when one is written
  nlohmann::ordered_json manifest;
  // Every entry written, and the manifest: `pack` must give back the
  // archive's index and data file byte for byte.
  bool packable = false;
};

// Whether `pack` reports a file in the output folder that the manifest does
// not name (it leaves it out): no entry's file, and none of the manifest's.
// Windows finds an entry's file under a name of another case too.
bool PackLeavesOut(const std::string& name, const nlohmann::ordered_json& manifest, System system);

ExtractResult PredictExtract(const Scene& scene, const Report& report, System system);

}  // namespace model
