#pragma once
#include "CWinApp.h"

// The application: its whole life is the modal main dialog.
class CExtractApp : public CWinApp {
 public:
  CExtractApp();
  BOOL InitInstance() override;

  DECLARE_MESSAGE_MAP()
};

extern CExtractApp theApp;
