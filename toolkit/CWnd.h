#pragma once
#include "CCmdTarget.h"

class CMenu;

// A window whose messages run through the object's message map; what the
// map does not handle goes to the window's own procedure (Default).
class CWnd : public CCmdTarget {
 public:
  CWnd() = default;
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;

  HWND m_hWnd = nullptr;
  // Help topic of the window, relative to the base of resource topics.
  UINT m_nIDHelp = 0;

  CMenu* GetSystemMenu(BOOL revert) const;
  BOOL DestroyWindow();

  // The object attached to a window of ours, or null.
  static CWnd* FromHandlePermanent(HWND hwnd);
  // The object attached to a window of this thread; for any other window a
  // wrapper that lives as long as the calling thread, so no other thread's
  // object is touched. Null for null.
  static CWnd* FromHandle(HWND hwnd);

 protected:
  // The window procedure's own handling of the message being handled now.
  LRESULT Default();
  virtual BOOL OnCommand(UINT id, UINT code);

  // Attaches the object and routes the window's messages through it until WM_NCDESTROY.
  void SubclassWindow(HWND hwnd);

 private:
  static LRESULT CALLBACK WindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  void Detach();

  WNDPROC m_pfnSuper = nullptr;
  MSG m_currentMsg = {};
};
