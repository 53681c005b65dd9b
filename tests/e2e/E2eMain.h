#pragma once
#include <string>

// The Windows path of the program that the driver starts (--program=PATH).
const std::string& ProgramUnderTest();
// The Windows path of the probe library loaded into it (--probe=PATH), or "".
const std::string& ProbeLibrary();
