#include "FolderLock.h"

#include "Console.h"
#include "Messages.h"

namespace zarv {

bool FolderLock::Take(const std::string& folder) {
  if (platform::HoldFolder(folder, &held_)) return true;
  PrintError("another zarv is writing into " + Quoted(folder.empty() ? "." : folder) +
             "; nothing written");
  return false;
}

}  // namespace zarv
