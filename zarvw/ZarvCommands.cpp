#include "ZarvCommands.h"

#include "CommandRuns.h"
#include "OutputFolder.h"
#include "Selection.h"

using namespace zarv;

bool AnyTargetExists(const Archive& archive, const std::vector<std::uint32_t>& entries,
                     const std::string& folder) {
  const Selection selection =
      entries.empty() ? SelectEntries(archive, {}) : ChooseEntries(archive, entries);
  return HoldsAnyTarget(archive, selection, OutputFolder(folder));
}

int ExtractInto(const std::string& index, const std::vector<std::uint32_t>& entries,
                const std::string& folder, ExistingChoice existing, ExtractCounts* counts) {
  ExtractRequest options;
  options.index = index;
  options.folder = folder;
  options.existing = existing == ExistingChoice::Replace ? Existing::Replace
                     : existing == ExistingChoice::Skip  ? Existing::Skip
                                                         : Existing::Stop;
  options.entries = entries;
  ExtractSummary summary;
  options.summary = &summary;
  const int status = RunExtract(options);
  *counts = {summary.written, summary.skipped, summary.renamed};
  return status;
}

int PackFolder(const std::string& folder, const std::string& index) {
  PackRequest options;
  options.folder = folder;
  options.index = index;
  return RunPack(options);
}
