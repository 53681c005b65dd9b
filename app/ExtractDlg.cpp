#include "ExtractDlg.h"

#include "CMenu.h"
#include "CPaintDC.h"
#include "CString.h"
#include "CWinApp.h"
#include "ExtractWorker.h"
#include "ReportFatal.h"
#include "VersionDlg.h"
#include "resource.h"

BEGIN_MESSAGE_MAP(CExtractDlg, CDialog)
ON_WM_SYSCOMMAND()
ON_WM_PAINT()
ON_WM_QUERYDRAGICON()
ON_BN_CLICKED(IDC_EXTRACT, OnExtract)
END_MESSAGE_MAP()

CExtractDlg::CExtractDlg(CWnd* pParent)
    : CDialog(IDD_MAIN, pParent),
      m_hIcon(LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDI_APP))) {}

void CExtractDlg::DoDataExchange(CDataExchange* pDX) { CDialog::DoDataExchange(pDX); }

BOOL CExtractDlg::OnInitDialog() {
  CDialog::OnInitDialog();

  CMenu* pSysMenu = GetSystemMenu(FALSE);
  if (pSysMenu != nullptr) {
    CString versionMenu;
    versionMenu.LoadString(IDS_VERSION_MENU);
    if (!versionMenu.IsEmpty()) {
      pSysMenu->AppendMenu(MF_SEPARATOR);
      pSysMenu->AppendMenu(MF_STRING, ID_SYSCMD_VERSION, versionMenu);
    }
  }

  SendMessageA(m_hWnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
  SendMessageA(m_hWnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon));

  // Every box and file dialog from now on is owned by this window.
  OwnerWindow = m_hWnd;
  return TRUE;
}

void CExtractDlg::OnOK() { CDialog::OnOK(); }

void CExtractDlg::OnSysCommand(UINT nID, LPARAM) {
  if ((nID & 0xFFF0) == ID_SYSCMD_VERSION) {
    CVersionDlg versionDlg;
    versionDlg.DoModal();
  } else {
    Default();
  }
}

void CExtractDlg::OnPaint() {
  if (!IsIconic(m_hWnd)) {
    Default();
    return;
  }
  CPaintDC dc(this);
  SendMessageA(m_hWnd, WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);

  // Centred in the client area; a client area smaller than the icon gives a negative offset.
  const int cxIcon = GetSystemMetrics(SM_CXICON);
  const int cyIcon = GetSystemMetrics(SM_CYICON);
  RECT rect;
  GetClientRect(m_hWnd, &rect);
  const int x = (rect.right - rect.left - cxIcon + 1) / 2;
  const int y = (rect.bottom - rect.top - cyIcon + 1) / 2;
  dc.DrawIcon(x, y, m_hIcon);
}

HCURSOR CExtractDlg::OnQueryDragIcon() { return static_cast<HCURSOR>(m_hIcon); }

// Each click starts one more worker; it runs detached and reports to the user itself.
void CExtractDlg::OnExtract() {
  DWORD threadId;
  HANDLE thread = CreateThread(nullptr, 0, ExtractWorker, nullptr, 0, &threadId);
  if (thread != nullptr) CloseHandle(thread);
}
