#pragma once
// The top of zarv: one file per command, each adding its own arguments and
// options to its subcommand and running it; CommandTable.cpp dispatches by
// the table of them. Below: report (what list, test and compare print), pack,
// manifest, disk (every file zarv writes), model (the opened archive), text,
// platform (the only system calls).
#include <functional>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace zarv {

// What runs the command once the command line is parsed into its options.
using CommandRun = std::function<int()>;

// Each sets command's description, arguments and options.
CommandRun DefineList(CLI::App* command);
CommandRun DefineTest(CLI::App* command);
CommandRun DefineExtract(CLI::App* command);
CommandRun DefineCat(CLI::App* command);
CommandRun DefinePack(CLI::App* command);
CommandRun DefineCompare(CLI::App* command);

// The whole program: args without the program's own name, as UTF-8.
int RunZarv(const std::vector<std::string>& args);

}  // namespace zarv
