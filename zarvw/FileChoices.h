#pragma once
// The system's dialogs for choosing where to read and write.
#include <windows.h>

#include <string>

// A folder, by the system's folder picker; "" when none was chosen.
std::wstring ChooseFolder(HWND owner, unsigned title);
// An index file to open, by the Open dialog; "" when none was chosen.
std::wstring ChooseIndex(HWND owner);
// A new index file's path, by the Save dialog; "" when none was chosen.
std::wstring ChooseNewIndex(HWND owner);
