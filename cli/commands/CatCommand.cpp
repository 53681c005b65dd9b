// zarv cat: the bytes of each entry matching a PATTERN, one after another in
// index order, on standard output and nothing else there. Messages go to
// standard error; an archive that cannot be read right gives no bytes at all.
#include <CLI/CLI.hpp>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "CommonOptions.h"
#include "Commands.h"
#include "Console.h"
#include "ExtractChecks.h"
#include "Messages.h"
#include "OpenArchive.h"
#include "OutputFolder.h"
#include "Selection.h"

namespace zarv {

namespace {

struct CatOptions {
  std::string index;
  std::vector<std::string> patterns;
  std::vector<std::string> excludes;
  bool quiet = false;
};

// Copies the selected entries straight to standard output, with no OutputFolder between. What was
// printed before a failure cannot be taken back, so the first failure ends the loop and its status
// tells the caller that the output is incomplete.
ExitCode CopyEntries(const Archive& archive, const Selection& selection) {
  platform::File data;
  const platform::ErrorCode error = platform::OpenForReading(archive.dataPath, &data);
  if (error != platform::DONE) {
    PrintError("cannot open " + Quoted(archive.dataPath) + ": " + platform::DescribeError(error));
    return EXIT_ERROR;
  }
  // One buffer serves every entry; each Filler holds only a pointer to it and is run at once,
  // while the buffer and data are still there.
  platform::CopyBuffer buffer;
  const std::function<void(std::uint64_t)> uncounted = [](std::uint64_t) {};
  ExitCode status = EXIT_OK;
  for (std::uint32_t k = 0; k < archive.entries.size() && status == EXIT_OK; ++k) {
    // selected runs parallel to archive.entries: one flag for each index.
    if (!selection.selected[k]) continue;
    const Entry& entry = archive.entries[k];
    std::string reason;
    const FillResult result = CopyFiller(data, archive.dataPath, entry.offset, entry.size, &buffer,
                                         uncounted)(platform::StandardOutput(), &reason);
    if (result == FillResult::Interrupted) {
      PrintError("interrupted");
      status = EXIT_INTERRUPTED;
    } else if (result == FillResult::WriteFailed) {
      PrintError("cannot write to standard output: " + reason);
      status = EXIT_ERROR;
    } else if (result == FillResult::ReadFailed) {
      // For a failed read the reason is already a whole message with the path, so nothing is put
      // before it.
      PrintError(reason);
      status = EXIT_ERROR;
    }
  }
  platform::Close(&data);
  return status;
}

int RunCat(const CatOptions& options) {
  // Set before the archive is opened, so that it holds for the messages that follow.
  SetQuiet(options.quiet);
  // CopyFiller asks platform::Interrupted between pieces, so the watch must be on before the
  // copying starts.
  platform::WatchInterrupt();
  const Archive archive = OpenArchive(options.index);
  if (RefuseBrokenArchive(archive, "nothing printed")) return EXIT_ERROR;
  const Selection selection = SelectEntries(archive, options.patterns, options.excludes);
  // A pattern without a match only warns; entries matched by the other patterns are still printed.
  ExitCode status = EXIT_OK;
  for (const std::string& pattern : selection.unmatched) {
    PrintWarning("no entry matches " + Quoted(pattern));
    status = EXIT_WARNING;
  }
  // Keeps the warning of an unmatched pattern when the copying itself went well.
  return Worse(status, CopyEntries(archive, selection));
}

}  // namespace

CommandRun DefineCat(CLI::App* command) {
  command->description("the bytes of the entries matching a PATTERN on standard output");
  // CLI11 keeps references to these fields and fills them while parsing, after this function has
  // returned. The returned lambda shares ownership, so they live on until RunCat reads them.
  auto options = std::make_shared<CatOptions>();
  command->add_option("ARCHIVE.HED", options->index, "the archive's index file")->required();
  command
      ->add_option("PATTERN", options->patterns,
                   "entry names to print: * any characters, ? one, ignoring case")
      ->required();
  AddExcludes(command, &options->excludes);
  AddQuiet(command, &options->quiet, "no notes on standard error");
  return [options] { return RunCat(*options); };
}

}  // namespace zarv
