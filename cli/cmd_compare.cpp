#include "Commands.h"
#include "ExitCodes.h"
int RunCompare(const CompareOptions&) { return EXIT_ERROR; }
