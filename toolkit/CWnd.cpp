/*
 * Connects window handles to CWnd objects through a window property. SubclassWindow stores the
 * object there and swaps in WindowProcedure, which looks the object up for each message, records
 * the message in m_currentMsg and passes it to WindowProc. Commands go to OnCommand, other
 * messages to the message map, and what neither handles reaches the previous procedure through
 * Default. WM_NCDESTROY ends the attachment.
 */
#include "CWnd.h"

#include <map>

#include "CMenu.h"
#include "CWinApp.h"

namespace {
const char kObjectProperty[] = "ToolkitCWnd";
}

CMenu* CWnd::GetSystemMenu(BOOL revert) const {
  return CMenu::FromHandle(::GetSystemMenu(m_hWnd, revert));
}

BOOL CWnd::DestroyWindow() { return ::DestroyWindow(m_hWnd); }

CWnd* CWnd::FromHandlePermanent(HWND hwnd) {
  return hwnd == nullptr ? nullptr : static_cast<CWnd*>(GetPropA(hwnd, kObjectProperty));
}

CWnd* CWnd::FromHandle(HWND hwnd) {
  if (hwnd == nullptr) return nullptr;
  CWnd* attached = FromHandlePermanent(hwnd);
  if (attached != nullptr && GetWindowThreadProcessId(hwnd, nullptr) == GetCurrentThreadId()) {
    return attached;
  }
  thread_local std::map<HWND, CWnd> wrappers;
  CWnd& wnd = wrappers[hwnd];
  wnd.m_hWnd = hwnd;
  return &wnd;
}

void CWnd::SubclassWindow(HWND hwnd) {
  m_hWnd = hwnd;
  // The property is set before the procedure is swapped; otherwise WindowProcedure would find no
  // object and fall back to DefWindowProcA.
  SetPropA(hwnd, kObjectProperty, this);
  m_pfnSuper = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CWnd::WindowProcedure)));
}

void CWnd::Detach() {
  RemovePropA(m_hWnd, kObjectProperty);
  m_hWnd = nullptr;
  // The main window is gone: nothing may reach the object through the application any more.
  CWinApp* app = AfxGetApp();
  if (app != nullptr && app->m_pMainWnd == this) app->m_pMainWnd = nullptr;
}

LRESULT CWnd::Default() {
  return CallWindowProcA(m_pfnSuper, m_hWnd, m_currentMsg.message, m_currentMsg.wParam,
                         m_currentMsg.lParam);
}

BOOL CWnd::OnCommand(UINT id, UINT code) { return OnCmdMsg(id, code); }

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND) {
    if (OnCommand(LOWORD(wParam), HIWORD(wParam))) return 0;
  } else if (const MessageMapEntry* entry = FindMessageEntry(message, 0, 0)) {
    return entry->call(this, wParam, lParam);
  }
  return Default();
}

LRESULT CALLBACK CWnd::WindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  CWnd* wnd = FromHandlePermanent(hwnd);
  if (wnd == nullptr) return DefWindowProcA(hwnd, message, wParam, lParam);

  // Handlers may send messages to their own window: keep the outer message for Default.
  const MSG outer = wnd->m_currentMsg;
  wnd->m_currentMsg.hwnd = hwnd;
  wnd->m_currentMsg.message = message;
  wnd->m_currentMsg.wParam = wParam;
  wnd->m_currentMsg.lParam = lParam;
  LRESULT result;
  if (message == WM_NCDESTROY) {
    // Default needs m_hWnd, so it runs before Detach clears it.
    result = wnd->Default();
    wnd->Detach();
  } else {
    result = wnd->WindowProc(message, wParam, lParam);
  }
  // Brings back the outer message after a nested one. This writes to the object even after Detach,
  // so the object must outlive the handling of WM_NCDESTROY.
  wnd->m_currentMsg = outer;
  return result;
}
