#pragma once
// A child window that shows one bitmap scaled to fit, its proportions kept.
#include <windows.h>

namespace picture_pane {

constexpr const wchar_t* CLASS_NAME = L"ZarvwPicture";
bool Register(HINSTANCE instance);
// The window shows bitmap (not owned; null shows nothing) from now on.
void Show(HWND pane, HBITMAP bitmap);

}  // namespace picture_pane
