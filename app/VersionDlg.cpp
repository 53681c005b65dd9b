#include "VersionDlg.h"

#include "resource.h"

BEGIN_MESSAGE_MAP(CVersionDlg, CDialog)
END_MESSAGE_MAP()

// No parent: the toolkit makes the main window its owner.
CVersionDlg::CVersionDlg() : CDialog(IDD_VERSION, nullptr) {}

void CVersionDlg::DoDataExchange(CDataExchange* pDX) { CDialog::DoDataExchange(pDX); }
