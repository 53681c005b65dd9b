#include "ExtractApp.h"

#include "ExtractDlg.h"
#include "RunningRuns.h"

BEGIN_MESSAGE_MAP(CExtractApp, CWinApp)
ON_COMMAND(ID_HELP, CWinApp::OnHelp)
END_MESSAGE_MAP()

CExtractApp theApp;

// No name given: the toolkit names the application after the program file.
CExtractApp::CExtractApp() : CWinApp(nullptr) {}

BOOL CExtractApp::InitInstance() {
  Enable3dControlsStatic();
  StopEveryRunOnFatalFailure();

  CExtractDlg dlg(nullptr);
  m_pMainWnd = &dlg;
  dlg.DoModal();

  // The dialog has closed: once no run writes any more, end the program
  // instead of starting a message loop.
  StopEveryRunBeforeTheEnd();
  return FALSE;
}
