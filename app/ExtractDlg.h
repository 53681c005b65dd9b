#pragma once
#include "CDialog.h"

// The main window: Extract starts a worker, Exit ends the program.
class CExtractDlg : public CDialog {
 public:
  explicit CExtractDlg(CWnd* pParent = nullptr);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  void OnSysCommand(UINT nID, LPARAM lParam);
  void OnPaint();
  HCURSOR OnQueryDragIcon();
  void OnExtract();

  HICON m_hIcon;

  DECLARE_MESSAGE_MAP()
};
