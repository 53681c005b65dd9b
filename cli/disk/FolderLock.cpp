/*
 * Asks the platform to hold the folder and prints the refusal itself, so a caller only has to
 * stop.
 */
#include "FolderLock.h"

#include "Console.h"
#include "Messages.h"
#include "Platform.h"

namespace zarv {

bool LockFolder(const std::string& folder) {
  if (platform::HoldFolder(folder)) return true;
  PrintError("another zarv is writing into " + Quoted(folder.empty() ? "." : folder) +
             "; nothing written");
  return false;
}

}  // namespace zarv
