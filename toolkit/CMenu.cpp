/*
 * Keeps one wrapper per menu handle in a per-thread map, so repeated lookups return the same
 * object.
 */
#include "CMenu.h"

#include <map>

CMenu* CMenu::FromHandle(HMENU hMenu) {
  if (hMenu == nullptr) return nullptr;
  thread_local std::map<HMENU, CMenu> wrappers;
  CMenu& menu = wrappers[hMenu];
  menu.m_hMenu = hMenu;
  return &menu;
}

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR id, const char* item) {
  return ::AppendMenuA(m_hMenu, flags, id, item);
}
