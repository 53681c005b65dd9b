#pragma once
// A folder's whole tree as it lies on disk, and a case's tree built there.
#include <string>

#include "DialogRunModel.h"
#include "HostileCase.h"

// Every file and folder below folder (ending with a backslash), keyed by its
// path relative to folder. Files up to 1 MiB are read whole; a larger one is
// known by its length only, and its stored pieces are checked apart.
hostile::Tree TreeOf(const std::string& folder);

// The part of tree below prefix (ending with a backslash), keyed relative to it.
hostile::Tree Below(const hostile::Tree& tree, const std::string& prefix);
// tree with everything below prefix replaced by part.
hostile::Tree Replaced(const hostile::Tree& tree, const std::string& prefix,
                       const hostile::Tree& part);
// The differences, a line each, for a failure report.
std::string Differences(const hostile::Tree& expected, const hostile::Tree& actual);

// The case's folders below root (ending with a backslash): "arc\" for the
// archive, "out\" for a separate output folder. False when something could not be made.
bool BuildCase(const hostile::Case& c, const std::string& root);
std::string ArchiveFolderOf(const std::string& root);
std::string OutputFolderOf(const hostile::Case& c, const std::string& root);
// Whether the data file's pieces still hold their bytes (true without a data file).
bool DataFileKept(const hostile::Case& c, const std::string& root);
// Removes root and all below it, read-only files included.
void RemoveCase(const std::string& root);
