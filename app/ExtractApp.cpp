#include "ExtractApp.h"

#include "ExtractDlg.h"

BEGIN_MESSAGE_MAP(CExtractApp, CWinApp)
ON_COMMAND(ID_HELP, CWinApp::OnHelp)
END_MESSAGE_MAP()

CExtractApp theApp;

// No name given: the toolkit names the application after the program file.
CExtractApp::CExtractApp() : CWinApp(nullptr) {}

BOOL CExtractApp::InitInstance() {
  Enable3dControlsStatic();

  CExtractDlg dlg(nullptr);
  m_pMainWnd = &dlg;
  dlg.DoModal();

  // The dialog has closed: end the program instead of starting a message loop.
  return FALSE;
}
