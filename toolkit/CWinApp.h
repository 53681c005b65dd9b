#pragma once
#include <string>

#include "CCmdTarget.h"

class CWnd;

// The toolkit's help command, sent to the main window for F1.
#define ID_HELP 0xE146
// Help topics of dialogs: this base plus the template number.
#define HID_BASE_RESOURCE 0x20000

// The one application object of the program. Its constructor makes it the
// object that the program's entry point starts.
class CWinApp : public CCmdTarget {
 public:
  explicit CWinApp(const char* appName = nullptr);
  ~CWinApp() override;

  virtual BOOL InitApplication();
  virtual BOOL InitInstance();
  virtual int ExitInstance();

  BOOL Enable3dControlsStatic();
  // Opens the help topic of the dialog that holds the keyboard focus.
  void OnHelp();

  CWnd* m_pMainWnd = nullptr;
  HINSTANCE m_hInstance = nullptr;
  const char* m_pszAppName = nullptr;
  const char* m_pszHelpFilePath = nullptr;

 private:
  friend BOOL AfxWinInit(HINSTANCE instance);
  std::string m_appName;
  std::string m_helpFilePath;
};

// The text shown when the help viewer cannot be started.
extern const char HelpLaunchFailedText[];

CWinApp* AfxGetApp();
HINSTANCE AfxGetResourceHandle();
// The toolkit's start-up before InitInstance: error mode, names and paths.
BOOL AfxWinInit(HINSTANCE instance);
