#pragma once
// Runs the real zarv over one scene and checks everything the model says:
// test's report and status, extract's status and output folder, that nothing
// else below the case's folder changed and that no incomplete file is left.
#include <string>

#include "ZarvProcess.h"
#include "model/Scene.h"

// "" when the run agrees with the model; otherwise what differs, line by line.
// folder: an empty folder of the case's own.
std::string CheckCase(Build build, const std::string& folder, const model::Scene& scene);

// The index as zarv is given it, and the arguments extract is called with.
std::string IndexArg(const model::Scene& scene);
std::vector<std::string> ExtractArgs(const model::Scene& scene);
