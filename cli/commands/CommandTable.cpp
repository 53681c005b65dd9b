// The command line: `zarv list|test|extract ...` on CLI11, then the command,
// found in the table of commands as its name. `zarv help COMMAND` is
// `zarv COMMAND --help`; a mistyped command is named with the nearest one.
#include <CLI/CLI.hpp>
#include <new>
#include <sstream>
#include <utility>
#include <vector>

#include "Commands.h"
#include "Console.h"
#include "ExitCodes.h"
#include "Messages.h"
#include "NearestCommand.h"
#include "Platform.h"

namespace zarv {

namespace {

// In the order the help lists them.
struct Command {
  const char* name;
  CommandRun (*define)(CLI::App* command);
};
const Command COMMANDS[] = {
    {"list", DefineList}, {"test", DefineTest}, {"extract", DefineExtract},
    {"cat", DefineCat},   {"pack", DefinePack}, {"compare", DefineCompare},
};
const char HELP[] = "help";

std::vector<std::string> CommandNames() {
  std::vector<std::string> names;
  for (const Command& command : COMMANDS) names.emplace_back(command.name);
  names.emplace_back(HELP);
  return names;
}

bool IsCommand(const std::string& name) {
  for (const std::string& known : CommandNames()) {
    if (known == name) return true;
  }
  return false;
}

int RefuseUnknownCommand(const std::string& typed) {
  const std::string nearest = NearestCommand(typed, CommandNames());
  PrintError(
      "no command " + Quoted(typed) +
      (nearest.empty() ? "; `zarv help` lists the commands" : "; did you mean `" + nearest + "`?"));
  return EXIT_USAGE;
}

// `help` and `help COMMAND` as the --help they stand for; false, with the
// status, for a help that names no command.
bool ReadHelp(std::vector<std::string>* args, int* status) {
  if (args->empty() || (*args)[0] != HELP) return true;
  if (args->size() > 2) {
    PrintError("help takes one command at most");
    *status = EXIT_USAGE;
    return false;
  }
  // `help --help` is help itself, as `help help` is.
  const std::string named = args->size() == 2 && (*args)[1][0] != '-' ? (*args)[1] : HELP;
  if (!IsCommand(named)) {
    *status = RefuseUnknownCommand(named);
    return false;
  }
  *args = named == HELP ? std::vector<std::string>{"--help"}
                        : std::vector<std::string>{named, "--help"};
  return true;
}

// The first word that is no option names the command.
bool KnownCommand(const std::vector<std::string>& args, int* status) {
  for (const std::string& arg : args) {
    if (!arg.empty() && arg[0] == '-') continue;
    if (IsCommand(arg)) return true;
    *status = RefuseUnknownCommand(arg);
    return false;
  }
  return true;
}

int Dispatch(std::vector<std::string> args) {
  CLI::App app(
      "zarv: lists, tests, extracts, packs and compares two-file archives (index .HED and data "
      "file)",
      "zarv");
  // A path such as /tmp/A.HED is an argument on every system, never an option.
  app.allow_windows_style_options(false);
  app.require_subcommand(1);
  app.set_version_flag("-V,--version", "zarv " ZARV_VERSION, "print zarv's version and end");
  std::vector<std::pair<CLI::App*, CommandRun>> commands;
  for (const Command& command : COMMANDS) {
    CLI::App* subcommand = app.add_subcommand(command.name);
    commands.emplace_back(subcommand, command.define(subcommand));
  }
  app.add_subcommand(HELP, "what a command takes: zarv help COMMAND");

  int status = EXIT_USAGE;
  if (!ReadHelp(&args, &status) || !KnownCommand(args, &status)) return status;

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
