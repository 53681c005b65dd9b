#pragma once
#include <string>

// The Windows path of the program that the driver starts.
const std::string& ProgramUnderTest();
