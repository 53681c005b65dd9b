#pragma once
#include <windows.h>

class CWnd;

// What DoDataExchange is asked to do: save the controls into members, or the reverse.
struct CDataExchange {
  BOOL m_bSaveAndValidate;
  CWnd* m_pDlgWnd;
};
