// zarv test: every problem of the archive, most severe first. Writes nothing.
#include "Commands.h"
#include "Console.h"
#include "Report.h"

int RunTest(const ReportOptions& options) {
  const Archive archive = OpenArchive(options.index);
  if (options.json) {
    PrintJsonReport(archive);
  } else if (ClaimsFarMoreRecords(archive)) {
    PrintUnlikelyIndex(archive, [](const std::string& line) { PrintOut(line + "\n"); });
  } else if (!archive.indexOpened) {
    PrintArchiveProblems(archive);
  } else {
    PrintFindings(archive);
  }
  FlushOut();
  return StatusOf(archive);
}
