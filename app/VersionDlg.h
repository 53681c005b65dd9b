#pragma once
#include "CDialog.h"

// The version window opened from the main dialog's system menu.
class CVersionDlg : public CDialog {
 public:
  CVersionDlg();

 protected:
  void DoDataExchange(CDataExchange* pDX) override;

  DECLARE_MESSAGE_MAP()
};
