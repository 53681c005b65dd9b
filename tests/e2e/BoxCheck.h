#pragma once
// What a message box's style shows through the window system, and the check
// of a box of the program under test against it.
#include <windows.h>

#include <string>
#include <vector>

#include "WindowDriver.h"

namespace e2e {

struct BoxStyle {
  int icon;                  // IDI_ number of the system icon
  std::vector<int> buttons;  // ids, in order
  int defaultButton;
  bool systemModal;  // shows as topmost
};

// MB_OK | MB_ICONEXCLAMATION | MB_SETFOREGROUND
extern const BoxStyle kFatalBox;
// MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2 | MB_SYSTEMMODAL | MB_SETFOREGROUND
extern const BoxStyle kQuestionBox;
// MB_OK | MB_ICONINFORMATION | MB_SYSTEMMODAL | MB_SETFOREGROUND
extern const BoxStyle kReportBox;

// Checks the box's text, owner, icon (read from inside the program by the
// probe), buttons, default button and topmost style.
void ExpectBox(Program& program, HWND box, HWND owner, const std::string& text,
               const BoxStyle& style);

}  // namespace e2e
