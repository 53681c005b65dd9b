/*
 * Turns an archive's problems and entries into text for people and reduces the same problems to
 * one exit code. ProblemLine gives the shared wording of a problem, which the notice, the findings
 * list and the index hint each wrap with their own severity. Two sources of problems are used:
 * ForEachProblem for the status and the findings, and archive.problems read directly where entry
 * lines are not wanted or not useful.
 */
#include "Console.h"
#include "DataFileLookup.h"
#include "Messages.h"
#include "Report.h"

namespace zarv {

// A problem whose entry is not below the entry count gets no "entry N" prefix, so no name is
// looked up for it.
std::string ProblemLine(const Archive& archive, const Problem& problem) {
  std::string line;
  if (problem.entry < archive.entries.size()) {
    line = "entry " + std::to_string(problem.entry) + " " +
           QuotedName(EntryNameText(archive, problem.entry)) + ": ";
  }
  return line + CodeName(problem.code) + ": " + problem.message;
}

ExitCode StatusOf(const Archive& archive) {
  ExitCode status = EXIT_OK;
  ForEachProblem(archive, [&](const Problem& problem) {
    status = Worse(status, SeverityOf(problem.code) == Severity::Error ? EXIT_ERROR : EXIT_WARNING);
  });
  return status;
}

// Codes appear in enum order, not in the order found. Two of them give "  [A, B]"; none gives an
// empty string, so the listing line gains no trailing blanks.
static std::string EntryCodes(const Entry& entry) {
  std::string codes;
  for (int c = 0; c < PROBLEM_CODE_COUNT; ++c) {
    if (!entry.problems.Has(static_cast<ProblemCode>(c))) continue;
    codes += codes.empty() ? "  [" : ", ";
    codes += CodeName(static_cast<ProblemCode>(c));
  }
  return codes.empty() ? codes : codes + "]";
}

static std::string RightAligned(const std::string& text, std::size_t width) {
  // Longer text is returned whole; the test also keeps the unsigned subtraction from wrapping.
  return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

// A null shown lists every entry; otherwise it needs an element per entry, since it is indexed
// unchecked.
void PrintListing(const Archive& archive, const std::vector<bool>* shown) {
  PrintOut("index     offset       size  name\n");
  for (std::uint32_t k = 0; k < archive.entries.size(); ++k) {
    if (shown && !(*shown)[k]) continue;
    const Entry& entry = archive.entries[k];
    // The widths match the header: 5, a blank and 10 end at column 16, where "offset" ends.
    std::string line = RightAligned(std::to_string(k), 5) + " " +
                       RightAligned(std::to_string(entry.offset), 10) + " " +
                       RightAligned(entry.sizeKnown ? std::to_string(entry.size) : "-", 10) + "  ";
    const std::string name = EntryNameText(archive, k);
    const std::string file(EntryFile(archive, k));
    line += Escaped(name);
    if (file != name) line += " -> " + Escaped(file);
    line += EntryCodes(entry);
    line += '\n';
    PrintOut(line);
  }
}

void PrintProblem(const Archive& archive, const Problem& problem) {
  const Severity severity = SeverityOf(problem.code);
  const Weight weight = severity == Severity::Error     ? Weight::Error
                        : severity == Severity::Warning ? Weight::Warning
                                                        : Weight::Note;
  PrintNotice(weight, ProblemLine(archive, problem));
}

// Codes held in the entries' own problem sets are not read here.
void PrintArchiveProblems(const Archive& archive) {
  for (const ArchiveProblem& problem : archive.problems) {
    PrintProblem(archive, {problem.code, problem.entry, problem.message});
  }
}

void PrintFindings(const Archive& archive) {
  int counts[3] = {0, 0, 0};
  ForEachProblem(archive, [&](const Problem& problem) {
    const Severity severity = SeverityOf(problem.code);
    // Severity values serve as indexes, so errors, warnings and notes must stay 0, 1 and 2 for the
    // totals below.
    ++counts[static_cast<int>(severity)];
    PrintOut(std::string(SeverityName(severity)) + ": " +
             Escaped(ProblemLine(archive, problem), false) + "\n");
  });
  PrintOut(Escaped(archive.indexName) + ": " + Counted(archive.entries.size(), "entry", "entries") +
           ", " + Counted(counts[0], "error", "errors") + ", " +
           Counted(counts[1], "warning", "warnings") + ", " + Counted(counts[2], "note", "notes") +
           "\n");
}

void PrintUnlikelyIndex(const Archive& archive, const std::function<void(std::string)>& print) {
  for (const ArchiveProblem& problem : archive.problems) {
    // Other problems are left out; the hint still follows even if none matches.
    if (problem.code != ProblemCode::ShortIndex) continue;
    print("error: " + ProblemLine(archive, {problem.code, problem.entry, problem.message}));
  }
  const std::vector<std::string> beside = IndexFilesBeside(archive.indexPath);
  std::string hint =
      "hint: " + Quoted(archive.indexName) + " may be a data file rather than an index; ";
  if (beside.empty()) {
    hint += "no .HED file lies beside it";
  } else {
    hint += beside.size() == 1 ? "the index beside it: " : "the indexes beside it: ";
    for (std::size_t k = 0; k < beside.size(); ++k) hint += (k ? ", " : "") + Quoted(beside[k]);
  }
  print(hint);
}
}  // namespace zarv
