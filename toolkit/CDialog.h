#pragma once
#include "CDataExchange.h"
#include "CWnd.h"

// A dialog from a template of the program's resources, run modally by DoModal.
class CDialog : public CWnd {
 public:
  CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);

  // Runs the dialog to its end: the code given to EndDialog, or -1 when the
  // template is missing or the window cannot be created.
  virtual INT_PTR DoModal();
  // Creates the dialog without a modal loop: the calling thread's own message
  // loop serves it, and DestroyWindow ends it. FALSE when the template is
  // missing or the window cannot be created.
  BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  void EndDialog(int result);
  BOOL UpdateData(BOOL saveAndValidate = TRUE);

 protected:
  virtual BOOL OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();
  virtual void DoDataExchange(CDataExchange* pDX);
  BOOL OnCommand(UINT id, UINT code) override;

  UINT m_nIDTemplate;
  CWnd* m_pParentWnd;

  DECLARE_MESSAGE_MAP()

 private:
  static INT_PTR CALLBACK DialogProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  const DLGTEMPLATE* LoadTemplate();
  HWND CreateFromTemplate(const DLGTEMPLATE* dialogTemplate, HWND owner);
  HWND DialogOwner() const;
  void RunModalLoop();
  bool IsHelpKey(const MSG& msg) const;
  void CenterWindow();

  bool m_bCenter = false;
  bool m_bEnded = false;
  int m_nModalResult = -1;
};
