#pragma once
// What goes into the new archive, from the folder and its manifest: each
// entry's name field and file, in the order the archive will hold them.
#include "Commands.h"
#include "ExitCodes.h"
#include "PackPlan.h"

// Fills plan; prints every reason the folder cannot be packed (EXIT_ERROR)
// and every file it leaves out (EXIT_WARNING).
ExitCode GatherEntries(const PackOptions& options, PackPlan* plan);
