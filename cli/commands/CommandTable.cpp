// The command line: `zarv list|test|extract ...` on CLI11, then the command,
// found in the table of commands as its name.
#include <CLI/CLI.hpp>
#include <new>
#include <sstream>
#include <utility>
#include <vector>

#include "Commands.h"
#include "Console.h"
#include "ExitCodes.h"
#include "Platform.h"

namespace zarv {

namespace {

// In the order the help lists them.
struct Command {
  const char* name;
  CommandRun (*define)(CLI::App* command);
};
const Command COMMANDS[] = {
    {"list", DefineList}, {"test", DefineTest},       {"extract", DefineExtract},
    {"pack", DefinePack}, {"compare", DefineCompare},
};

int Dispatch(const std::vector<std::string>& args) {
  CLI::App app(
      "zarv: lists, tests, extracts, packs and compares two-file archives (index .HED and data "
      "file)",
      "zarv");
  // A path such as /tmp/A.HED is an argument on every system, never an option.
  app.allow_windows_style_options(false);
  app.require_subcommand(1);
  std::vector<std::pair<CLI::App*, CommandRun>> commands;
  for (const Command& command : COMMANDS) {
    CLI::App* subcommand = app.add_subcommand(command.name);
    commands.emplace_back(subcommand, command.define(subcommand));
  }

  if (args.empty()) {
    platform::WriteText(platform::Stream::Err, app.help());
    return EXIT_USAGE;
  }
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::ParseError& error) {
    std::ostringstream out;
    std::ostringstream err;
    const bool help = app.exit(error, out, err) == 0;
    PrintOut(out.str());
    FlushOut();
    std::istringstream lines(err.str());
    for (std::string line; std::getline(lines, line);) {
      if (!line.empty()) PrintError(line);
    }
    return help ? EXIT_OK : EXIT_USAGE;
  }
  for (const auto& [subcommand, run] : commands) {
    if (subcommand->parsed()) return run();
  }
  return EXIT_USAGE;
}

}  // namespace

int RunZarv(const std::vector<std::string>& args) {
  try {
    return Dispatch(args);
  } catch (const std::bad_alloc&) {
    PrintError("not enough memory");
    return EXIT_MEMORY;
  }
}

}  // namespace zarv
