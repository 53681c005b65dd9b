#pragma once
#include "CDialog.h"
#include "RunWatch.h"

// The window of one long run: the entry being written, a bar over the bytes of
// the whole run, the entries written of all of them, and 中止. It is modeless
// and lives on the worker's thread, which serves its messages between pieces.
class CProgressDlg : public CDialog {
 public:
  CProgressDlg();

  // Creates the window for the run of indexName, owned by the main dialog,
  // and places it in its slot; it stays hidden until its first progress.
  BOOL Create(const char* indexName, int slot);
  // Shows where the run stands, the window too the first time.
  void ShowProgress(const RunProgress& progress);
  // 中止, Esc or the close box has been used.
  bool StopAsked() const { return m_bStopAsked; }

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnCancel() override;
  void PlaceInSlot(int slot);

  bool m_bStopAsked;
  int m_nShownEntries;
  int m_nShownBar;
  char m_szShownName[17];  // an entry name has at most 16 bytes

  DECLARE_MESSAGE_MAP()
};
