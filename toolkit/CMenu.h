#pragma once
#include <windows.h>

// A menu handle that someone else owns; nothing is destroyed with the wrapper.
class CMenu {
 public:
  HMENU m_hMenu = nullptr;

  // A wrapper for the handle that lives as long as the calling thread; null for null.
  static CMenu* FromHandle(HMENU hMenu);

  BOOL AppendMenu(UINT flags, UINT_PTR id = 0, const char* item = nullptr);
};
