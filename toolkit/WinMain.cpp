#include "CWinApp.h"

// The program's entry point: start the toolkit, then the application object.
// InitInstance runs the modal main dialog to its end, so no message loop follows.
int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  CWinApp* app = AfxGetApp();
  if (app == nullptr || !AfxWinInit(instance)) return -1;
  if (app->InitApplication()) app->InitInstance();
  return app->ExitInstance();
}
