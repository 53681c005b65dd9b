#pragma once

// Writes every entry of the archive whose index file is indexPath into
// outputFolder (empty, or ending with a backslash). Returns 0 when all entries
// are written, non-zero when the index is not a well-formed one (nothing is
// written then). A file failure ends the process through ReportFatal.
int ExtractArchive(const char* indexPath, const char* outputFolder);
