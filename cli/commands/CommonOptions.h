#pragma once
// Options that several commands take, said and checked the same way in each.
#include <string>
#include <utility>
#include <vector>

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace zarv {

// -q,--quiet: what it keeps quiet, for the command's help.
void AddQuiet(CLI::App* command, bool* quiet, const std::string& what);
// --exclude PATTERN, as often as needed.
void AddExcludes(CLI::App* command, std::vector<std::string>* excludes);
// An option whose value is one of names, shown as "a|b|c" and checked by
// name alone (in any case); *value is the chosen name's index.
CLI::Option* AddChoice(CLI::App* command, const std::string& name, int* value,
                       const std::vector<std::string>& names, const std::string& description);

}  // namespace zarv
