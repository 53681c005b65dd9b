#include "ExtractArchive.h"

int ExtractArchive(const char* indexPath, const char* outputFolder) {
  (void)indexPath;
  (void)outputFolder;
  return 1;
}
