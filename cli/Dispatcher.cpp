// The command line: `zarv list|test|extract ...` on CLI11, then the command.
#include <CLI/CLI.hpp>
#include <map>
#include <new>
#include <sstream>

#include "Commands.h"
#include "Console.h"
#include "ExitCodes.h"
#include "platform/Platform.h"

namespace {

// Serves list and test, which take the same arguments. CLI11 keeps references to the fields of
// options and fills them during parse, so the struct must outlive that call; the same holds for
// the other Add functions.
void AddReportCommand(CLI::App* app, const char* name, const char* description,
                      ReportOptions* options) {
  CLI::App* command = app->add_subcommand(name, description);
  command->add_option("ARCHIVE.HED", options->index, "the archive's index file")->required();
  command->add_flag("--json", options->json, "one JSON document on standard output");
}

// The fields entries and summary have no option here, so they keep their defaults on the command
// line.
void AddExtractCommand(CLI::App* app, ExtractOptions* options) {
  CLI::App* command = app->add_subcommand(
      "extract", "write the entries (all, or those matching a PATTERN) into a folder");
  command->add_option("ARCHIVE.HED", options->index, "the archive's index file")->required();
  // Positional and optional: the words after the index file collect here, and none leaves the list
  // empty.
  command->add_option("PATTERN", options->patterns,
                      "entry names to take: * any characters, ? one, ignoring case");
  command->add_option("-o,--output", options->folder,
                      "the output folder (default: the current one)");
  // The transformer turns the word into the enum value and makes an unknown word a parse error;
  // SKIP works like skip.
  const std::map<std::string, Existing> modes = {
      {"replace", Existing::Replace}, {"skip", Existing::Skip}, {"stop", Existing::Stop}};
  command
      ->add_option("--existing", options->existing,
                   "a file that exists: replace it (default), skip it, or stop before writing")
      ->transform(CLI::CheckedTransformer(modes, CLI::ignore_case));
  command->add_flag("--strict", options->strict,
                    "refuse any selected entry whose file name would differ from its name");
  command->add_flag("--no-manifest", options->noManifest, "write no manifest and no side files");
  command->add_flag("-q,--quiet", options->quiet, "no progress display");
}

// Only DIR and --output are required; --data and --manifest leave their fields empty when absent,
// which stands for the default choice.
void AddPackCommand(CLI::App* app, PackOptions* options) {
  CLI::App* command = app->add_subcommand(
      "pack",
      "a folder back into an archive, byte for byte as extract found it when nothing changed");
  command->add_option("DIR", options->folder, "the folder, with the manifest extract wrote")
      ->required();
  command->add_option("-o,--output", options->index, "the new index file (NEW.HED)")->required();
  command->add_option("--data", options->dataName,
                      "the data file's name beside it (default: the manifest's, else NEW.DAT)");
  command->add_option("--manifest", options->manifest,
                      "the manifest to follow, when DIR holds several");
  command->add_flag("--add", options->add, "append the files the manifest does not name");
  command->add_flag("-q,--quiet", options->quiet, "no progress display");
}

void AddCompareCommand(CLI::App* app, CompareOptions* options) {
  CLI::App* command =
      app->add_subcommand("compare", "whether two archives hold the same, field by field");
  command->add_option("A.HED", options->first, "the first archive's index file")->required();
  command->add_option("B.HED", options->second, "the second archive's index file")->required();
  command->add_flag("--json", options->json, "one JSON document on standard output");
}

// Registers the subcommands, parses, then runs the one that was named and returns its exit code.
// The option structs live here because the parser writes into them and the commands read them
// afterwards.
int Dispatch(const std::vector<std::string>& args) {
  CLI::App app(
      "zarv: lists, tests, extracts, packs and compares two-file archives (index .HED and data "
      "file)",
      "zarv");
  // A path such as /tmp/A.HED is an argument on every system, never an option.
  app.allow_windows_style_options(false);
  // A command line without a subcommand becomes a parse error.
  app.require_subcommand(1);
  ReportOptions listOptions;
  ReportOptions testOptions;
  ExtractOptions extractOptions;
  AddReportCommand(&app, "list", "every entry with its offset, size, names and problems",
                   &listOptions);
  AddReportCommand(&app, "test", "every problem of the archive, most severe first", &testOptions);
  AddExtractCommand(&app, &extractOptions);
  PackOptions packOptions;
  CompareOptions compareOptions;
  AddPackCommand(&app, &packOptions);
  AddCompareCommand(&app, &compareOptions);

  // Answered before parsing, with the full help on standard error, rather than with just the error
  // for a missing subcommand.
  if (args.empty()) {
    platform::WriteText(platform::Stream::Err, app.help());
    return EXIT_USAGE;
  }
  // CLI11 takes a vector's arguments from the back, so extract A.HED must go in as A.HED, extract.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::ParseError& error) {
    std::ostringstream out;
    std::ostringstream err;
    // A request for help also arrives as an exception, but exit gives 0 for it and writes to out;
    // real errors give another code and write to err.
    const bool help = app.exit(error, out, err) == 0;
    PrintOut(out.str());
    FlushOut();
    std::string message = err.str();
    while (!message.empty() && message.back() == '\n') message.pop_back();
    if (!message.empty()) PrintError(message);
    return help ? EXIT_OK : EXIT_USAGE;
  }
  if (app.got_subcommand("list")) return RunList(listOptions);
  if (app.got_subcommand("test")) return RunTest(testOptions);
  if (app.got_subcommand("pack")) return RunPack(packOptions);
  if (app.got_subcommand("compare")) return RunCompare(compareOptions);
  // Only extract is left, since parse has made sure that a subcommand was given.
  return RunExtract(extractOptions);
}

}  // namespace

// Running out of memory in parsing or in a command becomes a message and an exit code; other
// exceptions pass through.
int RunZarv(const std::vector<std::string>& args) {
  try {
    return Dispatch(args);
  } catch (const std::bad_alloc&) {
    PrintError("not enough memory");
    return EXIT_MEMORY;
  }
}
