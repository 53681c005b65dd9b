#include "WindowDriver.h"

#include <algorithm>

namespace e2e {
namespace {

// Serves both as the interval between polls and as the pause between mouse events.
constexpr DWORD kPollMs = 20;
// Limits each message sent to the other process, so that a hung program cannot block the test for
// good.
constexpr UINT kSendTimeoutMs = 5000;

struct Search {
  DWORD processId;
  const Match* match;
  std::vector<HWND> found;
};

// All conditions must hold. The except list lets a caller look for a further window while ignoring
// those it already knows.
bool Matches(HWND window, const Search& search) {
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  const Match& m = *search.match;
  if (owner != search.processId || !IsWindowVisible(window)) return false;
  if (ClassOf(window) != m.className) return false;
  if (!m.anyOwner && GetWindow(window, GW_OWNER) != m.owner) return false;
  if (!m.anyCaption && WindowText(window) != m.caption) return false;
  return std::find(m.except.begin(), m.except.end(), window) == m.except.end();
}

BOOL CALLBACK Collect(HWND window, LPARAM context) {
  Search& search = *reinterpret_cast<Search*>(context);
  if (Matches(window, search)) search.found.push_back(window);
  // TRUE keeps the enumeration going, so every match is gathered and not just the first.
  return TRUE;
}

struct Listing {
  DWORD processId;
  std::string text;
};

BOOL CALLBACK Describe(HWND window, LPARAM context) {
  Listing& listing = *reinterpret_cast<Listing*>(context);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner != listing.processId) return TRUE;
  char line[600];
  // The caption is cut to 200 characters and ClassOf gives at most 255, which leaves room in line
  // for the two pointers and the fixed words.
  wsprintfA(line, "  %p class '%s' caption '%s' owner %p%s\n", static_cast<void*>(window),
            ClassOf(window).c_str(), WindowText(window).substr(0, 200).c_str(),
            static_cast<void*>(GetWindow(window, GW_OWNER)),
            IsWindowVisible(window) ? "" : " hidden");
  listing.text += line;
  return TRUE;
}

}  // namespace

Program::~Program() {
  if (process_ == nullptr) return;
  if (Running()) {
    TerminateProcess(process_, STILL_ACTIVE);
    // Termination is only requested by the call above; the wait gives the process time to really
    // end and let go of its files.
    WaitForSingleObject(process_, kWaitMs);
  }
  CloseHandle(process_);
}

bool Program::Start(const std::string& exePath, const std::string& arguments,
                    const std::string& workingFolder) {
  std::string commandLine = "\"" + exePath + "\"";
  if (!arguments.empty()) commandLine += " " + arguments;
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  if (!CreateProcessA(exePath.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                      workingFolder.c_str(), &startup, &info)) {
    return false;
  }
  CloseHandle(info.hThread);
  process_ = info.hProcess;
  id_ = info.dwProcessId;
  return true;
}

bool Program::Running() const {
  // A wait of zero only asks for the state: a timeout means that the process has not ended.
  return process_ != nullptr && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT;
}

// Waits for the program to end by itself and kills it when the time is up. STILL_ACTIVE (259)
// stands for no process as well as for a timeout, so a program that itself returns 259 looks the
// same.
DWORD Program::ExitCode(DWORD timeoutMs) {
  if (process_ == nullptr) return STILL_ACTIVE;
  if (WaitForSingleObject(process_, timeoutMs) != WAIT_OBJECT_0) {
    TerminateProcess(process_, STILL_ACTIVE);
    WaitForSingleObject(process_, kWaitMs);
    return STILL_ACTIVE;
  }
  DWORD code = STILL_ACTIVE;
  GetExitCodeProcess(process_, &code);
  return code;
}

bool Program::LoadLibraryInto(const std::string& dllPath) {
  return CallWithText("LoadLibraryA", dllPath) != 0;
}

// GetModuleHandleA finds only libraries already loaded, so asking does not change the answer.
bool Program::HasLibrary(const std::string& dllPath) {
  return CallWithText("GetModuleHandleA", dllPath) != 0;
}

DWORD Program::CallWithText(const char* function, const std::string& text) {
  if (process_ == nullptr) return 0;
  void* remote =
      VirtualAllocEx(process_, nullptr, text.size() + 1, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  if (remote == nullptr) return 0;
  DWORD result = 0;
  if (WriteProcessMemory(process_, remote, text.c_str(), text.size() + 1, nullptr)) {
    // kernel32 lies at the same address in every process of the session.
    auto start = reinterpret_cast<LPTHREAD_START_ROUTINE>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), function)));
    HANDLE thread = CreateRemoteThread(process_, nullptr, 0, start, remote, 0, nullptr);
    if (thread != nullptr) {
      if (WaitForSingleObject(thread, kWaitMs) != WAIT_OBJECT_0 ||
          !GetExitCodeThread(thread, &result)) {
        result = 0;
      }
      CloseHandle(thread);
    }
  }
  VirtualFreeEx(process_, remote, 0, MEM_RELEASE);
  return result;
}

// The caption must then match exactly; an empty one matches only windows without a caption.
Match Dialog(const std::string& caption) {
  Match m;
  m.anyCaption = false;
  m.caption = caption;
  return m;
}

Match AnyDialog() { return Match(); }

// EnumWindows returns only after the last callback, so the pointers to match and to the local
// search stay valid throughout.
std::vector<HWND> WindowsOf(DWORD processId, const Match& match) {
  Search search{processId, &match, {}};
  EnumWindows(Collect, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND WaitForWindow(DWORD processId, const Match& match, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  for (;;) {
    std::vector<HWND> found = WindowsOf(processId, match);
    if (!found.empty()) return found.front();
    // The search comes before this check, so a timeout of 0 still looks once. The unsigned
    // difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32 ms.
    if (GetTickCount() - start >= timeoutMs) return nullptr;
    Sleep(kPollMs);
  }
}

// A hidden window counts as gone even if it still exists.
bool WaitUntilGone(HWND window, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  while (IsWindow(window) && IsWindowVisible(window)) {
    if (GetTickCount() - start >= timeoutMs) return false;
    Sleep(kPollMs);
  }
  return true;
}

// Lists hidden windows too, which WindowsOf leaves out, so a failed wait can be explained.
std::string DescribeWindows(DWORD processId) {
  Listing listing{processId, ""};
  EnumWindows(Describe, reinterpret_cast<LPARAM>(&listing));
  return listing.text.empty() ? "  (no windows)\n" : listing.text;
}

std::string ClassOf(HWND window) {
  char name[256] = "";
  GetClassNameA(window, name, sizeof name);
  return name;
}

// For a window of another process GetWindowTextA reads the stored caption without sending a
// message, so a hung program does not block it. The text a control keeps itself needs ControlText.
std::string WindowText(HWND window) {
  std::string text(GetWindowTextLengthA(window) + 1024, '\0');
  text.resize(GetWindowTextA(window, &text[0], static_cast<int>(text.size())));
  return text;
}

std::string ControlText(HWND control) {
  std::string text(4096, '\0');
  DWORD_PTR copied = 0;
  if (!SendMessageTimeoutA(control, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]),
                           SMTO_ABORTIFHUNG, kSendTimeoutMs, &copied)) {
    return std::string();
  }
  text.resize(copied);
  return text;
}

// Lists direct children only, in their sibling order; the texts and styles are a snapshot taken
// now.
std::vector<Control> Controls(HWND dialog) {
  std::vector<Control> controls;
  for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT)) {
    controls.push_back(Control{child, GetDlgCtrlID(child), ClassOf(child), WindowText(child),
                               static_cast<DWORD>(GetWindowLongA(child, GWL_STYLE)),
                               static_cast<DWORD>(GetWindowLongA(child, GWL_EXSTYLE))});
  }
  return controls;
}

Control ControlById(HWND dialog, int id) {
  for (const Control& control : Controls(dialog)) {
    if (control.id == id) return control;
  }
  // A null window tells the caller that no child has this id.
  return Control{nullptr, 0, "", "", 0, 0};
}

// GetFocus would only know this thread's focus, so the state of the thread that owns the window is
// queried. The result can be null when nothing there has the focus.
HWND FocusOn(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) return nullptr;
  return info.hwndFocus;
}

// Returns the last text read, matching or not, so the caller can compare it and show what was
// really there.
std::string WaitForControlText(HWND control, const std::string& expected, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  for (;;) {
    std::string text = ControlText(control);
    if (text == expected || GetTickCount() - start >= timeoutMs) return text;
    Sleep(kPollMs);
  }
}

// Posted, not sent: a command that opens a modal dialog would hold a sent message until that
// dialog closes.
void Press(HWND dialog, int id) {
  PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

void ChooseFile(HWND openDialog, const std::string& path) {
  DWORD_PTR ignored = 0;
  SendMessageTimeoutA(GetDlgItem(openDialog, kOpenFileName), WM_SETTEXT, 0,
                      reinterpret_cast<LPARAM>(path.c_str()), SMTO_ABORTIFHUNG, kSendTimeoutMs,
                      &ignored);
  Press(openDialog, IDOK);
}

void PostKey(HWND window, UINT virtualKey, bool alt) {
  HWND target = FocusOn(window);
  if (target == nullptr) target = window;
  const UINT scan = MapVirtualKeyA(virtualKey, 0);
  // Bit 0 is a repeat count of 1, bits 16 to 23 hold the scan code and bit 29 marks Alt. Enter,
  // with scan code 0x1C, gives 0x001C0001; the release adds bits 30 and 31 and gives 0xC01C0001.
  const LPARAM down = 1 | (static_cast<LPARAM>(scan) << 16) | (alt ? (1 << 29) : 0);
  const LPARAM up = down | (1u << 30) | (1u << 31);
  PostMessageA(target, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, virtualKey, down);
  PostMessageA(target, alt ? WM_SYSKEYUP : WM_KEYUP, virtualKey, up);
}

void ClickAt(POINT screenPoint) {
  // Each event carries the point itself, so the click cannot land where the
  // cursor was before.
  const LONG x = screenPoint.x * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1);
  const LONG y = screenPoint.y * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1);
  const DWORD flags[] = {MOUSEEVENTF_MOVE, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP};
  for (DWORD flag : flags) {
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dx = x;
    input.mi.dy = y;
    input.mi.dwFlags = flag | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &input, sizeof input);
    Sleep(kPollMs);
  }
}

// Uses real mouse input, so the window must be uncovered at that point. The metrics are those of a
// fixed dialog frame.
void ClickCloseBox(HWND window) {
  // The close box is the last button at the right end of the caption bar.
  RECT frame;
  GetWindowRect(window, &frame);
  const int border = GetSystemMetrics(SM_CXFIXEDFRAME);
  const int button = GetSystemMetrics(SM_CXSIZE);
  // With a right edge of 400, a border of 3 and a button width of 18, x is 400 - 3 - 9 = 388.
  POINT point{frame.right - border - button / 2,
              frame.top + GetSystemMetrics(SM_CYFIXEDFRAME) + GetSystemMetrics(SM_CYCAPTION) / 2};
  ClickAt(point);
}

MessageBoxView ReadMessageBox(HWND box) {
  MessageBoxView view;
  for (const Control& control : Controls(box)) {
    if (control.id == kMessageBoxText) view.text = control.text;
    if (control.id == kMessageBoxIcon && (control.style & WS_VISIBLE) &&
        (control.style & SS_TYPEMASK) == SS_ICON) {
      DWORD_PTR icon = 0;
      SendMessageTimeoutA(control.window, STM_GETICON, 0, 0, SMTO_ABORTIFHUNG, kSendTimeoutMs,
                          &icon);
      view.hasIcon = icon != 0;
    }
    if (control.className == "Button") view.buttons.push_back(control);
  }
  return view;
}

}  // namespace e2e
