#include "CWinApp.h"

#include <shlwapi.h>

#include "CWnd.h"

const char HelpLaunchFailedText[] = "ﾍﾙﾌﾟの起動に失敗しました。";

namespace {
CWinApp* theOneApp = nullptr;
}

CWinApp* AfxGetApp() { return theOneApp; }

HINSTANCE AfxGetResourceHandle() {
  if (theOneApp != nullptr && theOneApp->m_hInstance != nullptr) return theOneApp->m_hInstance;
  return GetModuleHandleA(nullptr);
}

CWinApp::CWinApp(const char* appName) {
  if (appName != nullptr) {
    m_appName = appName;
    m_pszAppName = m_appName.c_str();
  }
  theOneApp = this;
}

CWinApp::~CWinApp() {
  if (theOneApp == this) theOneApp = nullptr;
}

BOOL AfxWinInit(HINSTANCE instance) {
  // A drive without a medium fails the call instead of stopping for the system's own box.
  SetErrorMode(SetErrorMode(0) | SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);

  CWinApp* app = AfxGetApp();
  app->m_hInstance = instance;
  char path[MAX_PATH] = {};
  GetModuleFileNameA(instance, path, MAX_PATH);
  const char* name = PathFindFileNameA(path);
  const char* extension = PathFindExtensionA(path);
  if (app->m_pszAppName == nullptr) {
    app->m_appName.assign(name, extension);
    app->m_pszAppName = app->m_appName.c_str();
  }
  app->m_helpFilePath.assign(static_cast<const char*>(path), extension);
  app->m_helpFilePath += ".HLP";
  app->m_pszHelpFilePath = app->m_helpFilePath.c_str();
  return TRUE;
}

BOOL CWinApp::InitApplication() { return TRUE; }

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::ExitInstance() { return 0; }

// Windows 4.0 and later draw dialogs in 3D themselves. Only older versions
// needed a 3D-controls library registered here, and this toolkit runs on none
// of them, so there is nothing to do.
BOOL CWinApp::Enable3dControlsStatic() { return TRUE; }

void CWinApp::OnHelp() {
  // The dialog holding the focus, found from the focus window up through its parents and owners.
  CWnd* topicWindow = nullptr;
  for (HWND hwnd = GetFocus(); hwnd != nullptr && topicWindow == nullptr; hwnd = GetParent(hwnd)) {
    topicWindow = CWnd::FromHandlePermanent(hwnd);
  }
  if (topicWindow == nullptr) topicWindow = m_pMainWnd;

  HWND owner = m_pMainWnd != nullptr ? m_pMainWnd->m_hWnd : nullptr;
  const DWORD topic = HID_BASE_RESOURCE + (topicWindow != nullptr ? topicWindow->m_nIDHelp : 0);
  if (!WinHelpA(owner, m_pszHelpFilePath, HELP_CONTEXT, topic)) {
    MessageBoxA(owner, HelpLaunchFailedText, m_pszAppName, MB_OK | MB_ICONEXCLAMATION);
  }
}
