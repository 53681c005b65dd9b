#pragma once
// report/, on model/: what list and test print (here) and compare's
// comparison (Comparison.h).
//
// What list and test print, for a person or (--json) for a program.
#include <functional>
#include <string>
#include <vector>

#include "Archive.h"
#include "ExitCodes.h"
#include "ProblemList.h"

namespace zarv {

// "entry 2 \"CON.txt\": name-renamed: ..." with the entry's label where there is one.
std::string ProblemLine(const Archive& archive, const Problem& problem);
// 0, 1 or 2 by the most severe problem.
ExitCode StatusOf(const Archive& archive);

// Every entry, or those shown holds (one flag per entry); every problem.
void PrintListing(const Archive& archive, const std::vector<bool>* shown = nullptr);
void PrintFindings(const Archive& archive);
void PrintJsonReport(const Archive& archive, const std::vector<bool>* shown = nullptr);
// On standard error: "zarv: warning: entry 2 ...".
void PrintProblem(const Archive& archive, const Problem& problem);
// The problems of the archive as a whole, on standard error.
void PrintArchiveProblems(const Archive& archive);
// For ClaimsFarMoreRecords: only the short index and where the index may be,
// each line handed to print.
void PrintUnlikelyIndex(const Archive& archive, const std::function<void(std::string)>& print);

}  // namespace zarv
