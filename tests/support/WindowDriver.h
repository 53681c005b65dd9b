#pragma once
// Drives another program through the window system: starts it, finds its
// top-level windows, reads their controls, presses buttons and reads the exit
// code. Every wait polls and gives up after a timeout, so a program that shows
// the wrong window (or none) fails the test instead of hanging it.
#include <windows.h>

#include <string>
#include <vector>

namespace e2e {

constexpr DWORD kWaitMs = 15000;

// Control ids of the system's own dialogs.
constexpr int kMessageBoxText = 0xFFFF;
constexpr int kMessageBoxIcon = 0x440;  // 0x14 on Windows
constexpr int kOpenFileName = 0x47C;    // the Open dialog's file-name field
constexpr int kOpenFileType = 0x470;    // the Open dialog's filter list
constexpr int kOpenReadOnly = 0x410;    // the Open dialog's read-only check box

// A program started for a test. A program still running when the object goes
// out of scope is ended, so a failing test leaves nothing behind.
class Program {
 public:
  Program() = default;
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // Starts exePath with the arguments (already quoted) in workingFolder.
  bool Start(const std::string& exePath, const std::string& arguments,
             const std::string& workingFolder);
  DWORD Id() const { return id_; }
  bool Running() const;
  // The exit code once the program has ended; STILL_ACTIVE when it was still
  // running after timeoutMs, in which case it has been ended.
  DWORD ExitCode(DWORD timeoutMs = kWaitMs);
  // Loads a library into the running program (LoadLibraryA on a thread of
  // its own there), for checks that only work from inside it.
  bool LoadLibraryInto(const std::string& dllPath);
  // Whether the library is loaded in the running program now.
  bool HasLibrary(const std::string& dllPath);

 private:
  // Runs a kernel32 function that takes one text on a thread of the program;
  // its result, or 0 when it could not be run.
  DWORD CallWithText(const char* function, const std::string& text);

  HANDLE process_ = nullptr;
  DWORD id_ = 0;
};

// Which top-level window to look for: visible, of one class, optionally with
// one caption and one owner, and none of the windows already known.
struct Match {
  std::string className = "#32770";
  bool anyCaption = true;
  std::string caption;
  bool anyOwner = true;
  HWND owner = nullptr;
  std::vector<HWND> except;

  Match& OwnedBy(HWND window) {
    anyOwner = false;
    owner = window;
    return *this;
  }
  Match& Except(HWND window) {
    except.push_back(window);
    return *this;
  }
};
Match Dialog(const std::string& caption);  // a #32770 window with that caption
Match AnyDialog();

std::vector<HWND> WindowsOf(DWORD processId, const Match& match);
// The first matching window, or null when none appears within timeoutMs.
HWND WaitForWindow(DWORD processId, const Match& match, DWORD timeoutMs = kWaitMs);
bool WaitUntilGone(HWND window, DWORD timeoutMs = kWaitMs);
// Every top-level window of the process, visible or not, for failure messages.
std::string DescribeWindows(DWORD processId);

struct Control {
  HWND window;
  int id;
  std::string className;
  std::string text;
  DWORD style;
  DWORD exStyle;
};

std::string ClassOf(HWND window);
// The window's own text (caption, button or static text).
std::string WindowText(HWND window);
// What an edit or combo box holds, asked of the control itself.
std::string ControlText(HWND control);
// The direct children in their Z order, which for a dialog is template order.
std::vector<Control> Controls(HWND dialog);
// The child with that id; a control with id 0 and no window when there is none.
Control ControlById(HWND dialog, int id);
// The window that has the keyboard focus on window's thread.
HWND FocusOn(HWND window);

// Polls until the control holds expected or the timeout passes; returns what it
// holds then. A control that a dialog fills after it shows stays testable.
std::string WaitForControlText(HWND control, const std::string& expected,
                               DWORD timeoutMs = kWaitMs);

// Presses a button without waiting for the program: a posted WM_COMMAND with
// BN_CLICKED, as the button itself sends it.
void Press(HWND dialog, int id);
// Types path into an Open dialog's file-name field and presses OK.
void ChooseFile(HWND openDialog, const std::string& path);
// Posts a key press (WM_KEYDOWN, or WM_SYSKEYDOWN with Alt) to the window
// holding the focus in window's thread.
void PostKey(HWND window, UINT virtualKey, bool alt = false);

// A real left click (SendInput) at a screen point, and on a window's close box.
void ClickAt(POINT screenPoint);
void ClickCloseBox(HWND window);

struct MessageBoxView {
  std::string text;
  bool hasIcon = false;
  std::vector<Control> buttons;
};
MessageBoxView ReadMessageBox(HWND box);

}  // namespace e2e
