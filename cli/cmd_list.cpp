// zarv list: every entry in index order with its offset, size, names and
// problems. Writes nothing.
#include "Commands.h"
#include "Console.h"
#include "Report.h"

int RunList(const ReportOptions& options) {
  const Archive archive = OpenArchive(options.index);
  if (options.json) {
    PrintJsonReport(archive);
  } else {
    if (archive.indexOpened) PrintListing(archive);
    PrintArchiveProblems(archive);
  }
  FlushOut();
  return StatusOf(archive);
}
