#include "ProgressDlg.h"

#include <commctrl.h>

#include "CString.h"
#include "ProgressPlace.h"
#include "ReportFatal.h"
#include "resource.h"

namespace {

const int kBarSteps = 1000;

int BarPosition(const RunProgress& progress) {
  if (progress.byteCount == 0) return 0;
  return static_cast<int>(progress.bytesWritten * kBarSteps / progress.byteCount);
}

}  // namespace

BEGIN_MESSAGE_MAP(CProgressDlg, CDialog)
END_MESSAGE_MAP()

CProgressDlg::CProgressDlg()
    : CDialog(IDD_PROGRESS, nullptr),
      m_bStopAsked(false),
      m_nShownEntries(-1),
      m_nShownBar(-1),
      m_szShownName() {}

BOOL CProgressDlg::Create(const char* indexName, int slot) {
  // The bar is a common control, registered only on demand.
  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_PROGRESS_CLASS};
  InitCommonControlsEx(&controls);
  if (!CDialog::Create(IDD_PROGRESS, CWnd::FromHandle(OwnerWindow))) return FALSE;

  // The template's caption, then the index file's name.
  char title[64] = "";
  GetWindowTextA(m_hWnd, title, sizeof title);
  CString caption(title);
  caption += " ";
  caption += indexName;
  SetWindowTextA(m_hWnd, caption);

  PlaceInSlot(slot);
  return TRUE;
}

// Beside the main dialog on its monitor, cascading by the height of the
// caption, so that each window before stays in reach by its caption.
void CProgressDlg::PlaceInSlot(int slot) {
  RECT window;
  GetWindowRect(m_hWnd, &window);
  POINT client = {0, 0};
  ClientToScreen(m_hWnd, &client);
  const SIZE size = {window.right - window.left, window.bottom - window.top};

  MONITORINFO monitor = {};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoA(MonitorFromWindow(OwnerWindow, MONITOR_DEFAULTTONEAREST), &monitor);
  RECT mainDialog;
  if (OwnerWindow == nullptr || !IsWindowVisible(OwnerWindow) || IsIconic(OwnerWindow) ||
      !GetWindowRect(OwnerWindow, &mainDialog)) {
    // Nothing to keep clear: the work area's corner.
    mainDialog = {monitor.rcWork.left, monitor.rcWork.top, monitor.rcWork.left, monitor.rcWork.top};
  }
  const POINT place = ProgressPlace(mainDialog, monitor.rcWork, size, client.y - window.top, slot);
  SetWindowPos(m_hWnd, nullptr, place.x, place.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CProgressDlg::DoDataExchange(CDataExchange* pDX) { CDialog::DoDataExchange(pDX); }

BOOL CProgressDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SendDlgItemMessageA(m_hWnd, IDC_PROGRESS_BAR, PBM_SETRANGE32, 0, kBarSteps);
  return TRUE;
}

// Statics repaint on every new text: only what changed is set.
void CProgressDlg::ShowProgress(const RunProgress& progress) {
  if (lstrcmpA(progress.entryName, m_szShownName) != 0) {
    SetDlgItemTextA(m_hWnd, IDC_PROGRESS_NAME, progress.entryName);
    lstrcpynA(m_szShownName, progress.entryName, sizeof m_szShownName);
  }
  const int bar = BarPosition(progress);
  if (bar != m_nShownBar) {
    SendDlgItemMessageA(m_hWnd, IDC_PROGRESS_BAR, PBM_SETPOS, bar, 0);
    m_nShownBar = bar;
  }
  if (progress.entriesWritten != m_nShownEntries) {
    CString count;
    count.Format("%d / %d", progress.entriesWritten, progress.entryCount);
    SetDlgItemTextA(m_hWnd, IDC_PROGRESS_COUNT, count);
    m_nShownEntries = progress.entriesWritten;
  }
  // Shown with its first texts; a user working in another window keeps the focus.
  if (!IsWindowVisible(m_hWnd)) ShowWindow(m_hWnd, SW_SHOWNA);
}

// The run stops before its next piece; the worker then closes the window.
void CProgressDlg::OnCancel() { m_bStopAsked = true; }
