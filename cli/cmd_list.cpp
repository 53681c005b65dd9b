// zarv list: every entry in index order with its offset, size, names and
// problems. Writes nothing. Exits 0 whenever the archive could be listed,
// whatever its entries' warnings, as other archivers' listings do.
#include "Commands.h"
#include "Console.h"
#include "Report.h"

int RunList(const ReportOptions& options) {
  const Archive archive = OpenArchive(options.index);
  if (options.json) {
    PrintJsonReport(archive);
  } else if (ClaimsFarMoreRecords(archive)) {
    PrintUnlikelyIndex(archive, [](const std::string& line) { PrintError(line); });
  } else {
    if (archive.indexOpened) PrintListing(archive);
    PrintArchiveProblems(archive);
  }
  FlushOut();
  return StatusOf(archive) == EXIT_ERROR ? EXIT_ERROR : EXIT_OK;
}
