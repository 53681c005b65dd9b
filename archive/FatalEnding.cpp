#include "ReportFatal.h"

FatalEnding fatalEnding = {NULL, NULL};
