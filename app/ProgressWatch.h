#pragma once
#include <windows.h>

#include "ProgressDlg.h"
#include "RunWatch.h"

// The worker's watch over its run: once the run has been writing for a second
// it shows the run's progress window, keeps it current, serves its messages
// and passes its 中止 on to the run; when the program ends, the run stops
// at once, its window shown or not.
class CProgressWatch : public RunWatch {
 public:
  explicit CProgressWatch(const char* indexName);
  ~CProgressWatch();

  bool GoOn(const RunProgress& progress) override;
  // Closes the window, if one is shown; before the box that ends the run.
  void Close();

 private:
  void PumpWaitingMessages();

  const char* m_pszIndexName;
  CProgressDlg m_dlg;
  bool m_bStarted;
  DWORD m_dwStart;
  DWORD m_dwShown;
  int m_nSlot;
};
