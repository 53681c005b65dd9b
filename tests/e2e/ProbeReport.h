#pragma once
// What the probe library (WindowProbe.cpp) reports from inside a running
// program: what another process cannot read of its windows.
#include <windows.h>

#include <string>
#include <vector>

#include "WindowDriver.h"

namespace e2e {

// The report's lines; empty when the library (--probe) could not be loaded.
std::vector<std::string> ReadProbe(Program& program);

// The IDI_ number of the system icon that the message box shows, 0 for
// another icon, -1 when the report does not name the box.
int BoxIconIn(const std::vector<std::string>& report, HWND box);
// The names in the Open dialog's file list, sorted.
std::vector<std::string> FileListIn(const std::vector<std::string>& report, HWND dialog);

}  // namespace e2e
