// Runs one extraction, as the worker does once both paths are chosen, so that
// the fatal paths of the core can be driven without the dialog program.
#include "ExtractArchive.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  return ExtractArchive(argv[1], argv[2]);
}
