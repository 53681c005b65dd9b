/*
 * Adds options that commands share, binding each to a variable of the caller that CLI11 fills
 * during parsing. That variable must outlive the call, since parsing happens after these functions
 * return. AddChoice goes through the same list of names twice, once to check the typed text and
 * once to turn it into an index.
 */
#include "CommonOptions.h"

#include <CLI/CLI.hpp>

#include "CaseFold.h"
#include "Messages.h"

namespace zarv {

void AddQuiet(CLI::App* command, bool* quiet, const std::string& what) {
  command->add_flag("-q,--quiet", *quiet, what + "; warnings and errors are still printed");
}

void AddExcludes(CLI::App* command, std::vector<std::string>* excludes) {
  command
      ->add_option("--exclude", *excludes,
                   "leave out the entries matching PATTERN (as often as needed)")
      ->type_name("PATTERN")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
      ->expected(1);
}

CLI::Option* AddChoice(CLI::App* command, const std::string& name, int* value,
                       const std::vector<std::string>& names, const std::string& description) {
  std::string shown;
  for (const std::string& choice : names) shown += (shown.empty() ? "" : "|") + choice;
  return command
      ->add_option_function<std::string>(
          name,
          [value, names](const std::string& typed) {
            // The validator below has already accepted typed, so a name matches: with replace,
            // skip, stop, typing SKIP stores 1. Without the option, *value keeps the caller's
            // default.
            for (std::size_t k = 0; k < names.size(); ++k) {
              if (SameIgnoringCase(typed, names[k])) *value = static_cast<int>(k);
            }
          },
          description)
      ->type_name(shown)
      ->check(CLI::Validator(
          [names, shown](std::string& typed) -> std::string {
            for (const std::string& choice : names) {
              if (SameIgnoringCase(typed, choice)) return "";
            }
            return Quoted(typed) + " is none of " + shown;
          },
          "", ""));
}

}  // namespace zarv
