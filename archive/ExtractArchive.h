#pragma once
#include "RunWatch.h"

// What a run ends with, unless a file failure ends the process first.
const int EXTRACT_DONE = 0;       // every entry written
const int EXTRACT_MALFORMED = 1;  // the index is no well-formed one; nothing written
const int EXTRACT_STOPPED = 2;    // the watch stopped it; the entries before stay whole

// Writes every entry of the archive whose index file is indexPath into
// outputFolder (empty, or ending with a backslash). A watch, if given, is told
// how far the run has got before each entry and each further piece, and may
// stop it there: the entry being written is then removed. A file failure ends
// the process through ReportFatal.
int ExtractArchive(const char* indexPath, const char* outputFolder, RunWatch* watch = NULL);
