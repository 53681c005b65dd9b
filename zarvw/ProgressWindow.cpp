#include "ProgressWindow.h"

#include <commctrl.h>

#include "Wide.h"
#include "resource.h"

namespace {
const UINT_PTR TICK = 1;
const DWORD SHOW_AFTER_MS = 1000;

std::wstring Size(std::uint64_t bytes) {
  wchar_t text[32];
  if (bytes < 1024 * 1024) {
    swprintf(text, 32, L"%u KiB", static_cast<unsigned>((bytes + 1023) / 1024));
  } else {
    swprintf(text, 32, L"%.1f MiB", static_cast<double>(bytes) / (1024.0 * 1024.0));
  }
  return text;
}
}  // namespace

void ProgressWindow::Watch(HWND owner, BackgroundRun* run, unsigned title) {
  owner_ = owner;
  run_ = run;
  title_ = title;
  start_ = GetTickCount();
  dialog_ = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_PROGRESS), owner,
                               Procedure, reinterpret_cast<LPARAM>(this));
  SetWindowTextW(dialog_, LoadText(title).c_str());
  SendDlgItemMessageW(dialog_, IDC_PROGRESS_BAR, PBM_SETRANGE32, 0, 1000);
  SetTimer(dialog_, TICK, 100, nullptr);
}

void ProgressWindow::End() {
  if (dialog_) DestroyWindow(dialog_);
  dialog_ = nullptr;
  run_ = nullptr;
}

INT_PTR CALLBACK ProgressWindow::Procedure(HWND dialog, UINT message, WPARAM wParam,
                                           LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrW(dialog, DWLP_USER, lParam);
    return TRUE;
  }
  auto* self = reinterpret_cast<ProgressWindow*>(GetWindowLongPtrW(dialog, DWLP_USER));
  if (!self) return FALSE;
  switch (message) {
    case WM_TIMER:
      self->Update();
      return TRUE;
    case WM_COMMAND:
      // Stop, Esc and the close box all stop the run; it ends between files.
      if (LOWORD(wParam) == IDCANCEL && self->run_) {
        self->run_->Stop();
        EnableWindow(GetDlgItem(dialog, IDCANCEL), FALSE);
      }
      return TRUE;
  }
  return FALSE;
}

void ProgressWindow::Update() {
  if (!run_) return;
  const RunCounts counts = run_->Counts();
  const std::wstring done = Size(counts.bytesDone), all = Size(counts.bytes);
  SetDlgItemTextW(
      dialog_, IDC_PROGRESS_TEXT,
      FormatText(IDS_PROGRESS_LINE, counts.entriesDone, counts.entries, done.c_str(), all.c_str())
          .c_str());
  const int permille =
      counts.bytes
          ? static_cast<int>(counts.bytesDone * 1000 / counts.bytes)
          : (counts.entries ? static_cast<int>(counts.entriesDone * 1000ull / counts.entries) : 0);
  SendDlgItemMessageW(dialog_, IDC_PROGRESS_BAR, PBM_SETPOS, permille, 0);
  if (!IsWindowVisible(dialog_) && GetTickCount() - start_ >= SHOW_AFTER_MS) {
    RECT owner, box;
    GetWindowRect(owner_, &owner);
    GetWindowRect(dialog_, &box);
    SetWindowPos(dialog_, nullptr, (owner.left + owner.right - (box.right - box.left)) / 2,
                 (owner.top + owner.bottom - (box.bottom - box.top)) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
  }
}
