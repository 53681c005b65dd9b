#pragma once
// pack/, on manifest/ and disk/: what pack gathers (here) and the names it
// gives (PackNames.h); disk/ writes it.
//
// What goes into the new archive, from the folder and its manifest: each
// entry's name field and file, in the order the archive will hold them.
#include <functional>
#include <string>

#include "ExitCodes.h"
#include "PackPlan.h"

namespace zarv {

struct PackSources {
  std::string folder;
  std::string manifest;  // "" finds the one in folder
  bool add = false;      // append the files the manifest does not name
  bool followLinks = false;
  // Pack's own targets: never sources, and no source may be one of them.
  std::string index;
  std::function<std::string(const PackPlan&)> data;  // once the manifest is read
};

// Fills plan; prints every reason the folder cannot be packed (EXIT_ERROR)
// and everything it leaves out (EXIT_WARNING): files the manifest does not
// name, sub-folders, links (unless followed), FIFOs, devices.
ExitCode GatherEntries(const PackSources& options, PackPlan* plan);

}  // namespace zarv
