#include "ProgressWatch.h"

#include "ProgressSlots.h"
#include "RunningRuns.h"

namespace {

const DWORD kShowAfterMs = 1000;
// Often enough that the window repaints and 中止 takes effect at once, seldom
// enough that a run of small entries does not wait on the window.
const DWORD kRefreshMs = 50;

}  // namespace

CProgressWatch::CProgressWatch(const char* indexName)
    : m_pszIndexName(indexName), m_bStarted(false), m_dwStart(0), m_dwShown(0), m_nSlot(-1) {}

CProgressWatch::~CProgressWatch() { Close(); }

bool CProgressWatch::GoOn(const RunProgress& progress) {
  if (EndingEveryRun()) return false;
  const DWORD now = GetTickCount();
  if (!m_bStarted) {
    m_bStarted = true;
    m_dwStart = now;
  }
  if (m_nSlot < 0) {
    if (now - m_dwStart < kShowAfterMs) return true;
    m_nSlot = TakeProgressSlot();
    // Without its window the run goes on as if it were short.
    if (!m_dlg.Create(m_pszIndexName, m_nSlot)) return true;
    m_dwShown = now - kRefreshMs;
  }
  if (m_dlg.m_hWnd != nullptr && now - m_dwShown >= kRefreshMs) {
    m_dlg.ShowProgress(progress);
    PumpWaitingMessages();
    m_dwShown = now;
  }
  return !m_dlg.StopAsked();
}

void CProgressWatch::Close() {
  if (m_dlg.m_hWnd != nullptr) m_dlg.DestroyWindow();
  if (m_nSlot >= 0) ReleaseProgressSlot(m_nSlot);
  m_nSlot = -1;
}

// The worker's thread runs no message loop while its run goes on: the
// window's messages are served here, between pieces.
void CProgressWatch::PumpWaitingMessages() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (!IsDialogMessageA(m_dlg.m_hWnd, &msg)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
}
