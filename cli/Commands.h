#pragma once
// The commands behind the dispatcher, one source file each.
#include <string>
#include <vector>

struct ReportOptions {
  std::string index;
  bool json = false;
};

int RunList(const ReportOptions& options);
int RunTest(const ReportOptions& options);

// The whole program: args without the program's own name, as UTF-8.
int RunZarv(const std::vector<std::string>& args);
