#include "CDialog.h"

#include <algorithm>

#include "CWinApp.h"

namespace {

// Where a template leaves its placement to the program: at 0,0 with none of
// the styles that let the dialog manager place it.
bool TemplateWantsCentring(const DLGTEMPLATE* dialogTemplate) {
  const WORD* words = reinterpret_cast<const WORD*>(dialogTemplate);
  const bool extended = words[0] == 1 && words[1] == 0xFFFF;
  DWORD style;
  short x;
  short y;
  if (extended) {
    // dlgVer, signature, helpID, exStyle, style, cDlgItems, x, y
    style = MAKELONG(words[6], words[7]);
    x = static_cast<short>(words[9]);
    y = static_cast<short>(words[10]);
  } else {
    // style, dwExtendedStyle, cdit, x, y
    style = dialogTemplate->style;
    x = dialogTemplate->x;
    y = dialogTemplate->y;
  }
  return x == 0 && y == 0 && (style & (DS_CENTER | DS_CENTERMOUSE | DS_ABSALIGN)) == 0;
}

}  // namespace

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_COMMAND(IDOK, OnOK)
ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {
  m_nIDHelp = nIDTemplate;
}

const DLGTEMPLATE* CDialog::LoadTemplate() {
  HINSTANCE instance = AfxGetResourceHandle();
  HRSRC found = FindResourceA(instance, MAKEINTRESOURCEA(m_nIDTemplate), RT_DIALOG);
  if (found == nullptr) return nullptr;
  const DLGTEMPLATE* dialogTemplate =
      static_cast<const DLGTEMPLATE*>(LockResource(LoadResource(instance, found)));
  if (dialogTemplate != nullptr) m_bCenter = TemplateWantsCentring(dialogTemplate);
  return dialogTemplate;
}

HWND CDialog::CreateFromTemplate(const DLGTEMPLATE* dialogTemplate, HWND owner) {
  return CreateDialogIndirectParamA(AfxGetResourceHandle(), dialogTemplate, owner,
                                    &CDialog::DialogProcedure, reinterpret_cast<LPARAM>(this));
}

INT_PTR CDialog::DoModal() {
  const DLGTEMPLATE* dialogTemplate = LoadTemplate();
  if (dialogTemplate == nullptr) return -1;
  m_bEnded = false;
  m_nModalResult = -1;

  HWND owner = DialogOwner();
  const bool disableOwner = owner != nullptr && IsWindowEnabled(owner);
  if (disableOwner) EnableWindow(owner, FALSE);
  HWND hwnd = CreateFromTemplate(dialogTemplate, owner);
  if (hwnd != nullptr) {
    if (!IsWindowVisible(hwnd)) ShowWindow(hwnd, SW_SHOWNORMAL);
    RunModalLoop();
  }

  const bool wasActive = hwnd != nullptr && GetActiveWindow() == hwnd;
  if (disableOwner) EnableWindow(owner, TRUE);
  if (hwnd != nullptr) {
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (wasActive && owner != nullptr) SetActiveWindow(owner);
    ::DestroyWindow(hwnd);
  }
  return m_nModalResult;
}

// The window is left hidden unless the template makes it visible; its owner
// goes on taking input.
BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
  m_nIDTemplate = nIDTemplate;
  m_nIDHelp = nIDTemplate;
  m_pParentWnd = pParentWnd;
  const DLGTEMPLATE* dialogTemplate = LoadTemplate();
  if (dialogTemplate == nullptr) return FALSE;
  return CreateFromTemplate(dialogTemplate, DialogOwner()) != nullptr;
}

// Without a parent the application's main window owns the dialog, once it exists.
HWND CDialog::DialogOwner() const {
  if (m_pParentWnd != nullptr) return m_pParentWnd->m_hWnd;
  CWinApp* app = AfxGetApp();
  CWnd* mainWnd = app != nullptr ? app->m_pMainWnd : nullptr;
  if (mainWnd == nullptr || mainWnd == this) return nullptr;
  return mainWnd->m_hWnd;
}

void CDialog::RunModalLoop() {
  MSG msg;
  while (!m_bEnded) {
    const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
    if (got == 0)
      PostQuitMessage(static_cast<int>(msg.wParam));  // leave WM_QUIT to whoever loops next
    if (got <= 0) break;
    if (IsHelpKey(msg)) {
      CWinApp* app = AfxGetApp();
      if (app != nullptr && app->m_pMainWnd != nullptr && app->m_pMainWnd->m_hWnd != nullptr) {
        SendMessageA(app->m_pMainWnd->m_hWnd, WM_COMMAND, ID_HELP, 0);
      }
      continue;
    }
    if (!IsDialogMessageA(m_hWnd, &msg)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
}

// F1 alone, pressed in this dialog or one of its controls.
bool CDialog::IsHelpKey(const MSG& msg) const {
  return msg.message == WM_KEYDOWN && msg.wParam == VK_F1 && GetKeyState(VK_SHIFT) >= 0 &&
         GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_MENU) >= 0 &&
         (msg.hwnd == m_hWnd || IsChild(m_hWnd, msg.hwnd));
}

void CDialog::EndDialog(int result) {
  m_nModalResult = result;
  m_bEnded = true;
  PostMessageA(m_hWnd, WM_NULL, 0, 0);  // wakes the modal loop if it is waiting
}

BOOL CDialog::UpdateData(BOOL saveAndValidate) {
  CDataExchange exchange = {saveAndValidate, this};
  DoDataExchange(&exchange);
  return TRUE;
}

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK() {
  if (UpdateData(TRUE)) EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::DoDataExchange(CDataExchange*) {}

// Commands the dialog does not handle go on to the application object.
BOOL CDialog::OnCommand(UINT id, UINT code) {
  if (CWnd::OnCommand(id, code)) return TRUE;
  CWinApp* app = AfxGetApp();
  return code == 0 && app != nullptr && app->OnCmdMsg(id, code);
}

// Over the owner; over the work area when there is no owner, or it is hidden
// or minimised. Either way the dialog stays inside the work area.
void CDialog::CenterWindow() {
  RECT work;
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  RECT area = work;
  HWND owner = GetWindow(m_hWnd, GW_OWNER);
  if (owner != nullptr && IsWindowVisible(owner) && !IsIconic(owner)) GetWindowRect(owner, &area);

  RECT window;
  GetWindowRect(m_hWnd, &window);
  const int width = window.right - window.left;
  const int height = window.bottom - window.top;
  int x = (area.left + area.right - width) / 2;
  int y = (area.top + area.bottom - height) / 2;
  x = std::max(static_cast<int>(work.left), std::min(x, static_cast<int>(work.right) - width));
  y = std::max(static_cast<int>(work.top), std::min(y, static_cast<int>(work.bottom) - height));
  SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR CALLBACK CDialog::DialogProcedure(HWND hwnd, UINT message, WPARAM, LPARAM lParam) {
  if (message != WM_INITDIALOG) return FALSE;
  // From here on every message reaches the object's map first; what it leaves
  // to Default comes back here and gets the dialog manager's handling.
  CDialog* dialog = reinterpret_cast<CDialog*>(lParam);
  dialog->SubclassWindow(hwnd);
  const BOOL result = dialog->OnInitDialog();
  if (dialog->m_bCenter) dialog->CenterWindow();
  return result;
}
