/*
 * Starts the program under test and drives its main window from this process with window messages.
 * Start finds the window, and the other methods look up its controls by id, so Start or Open has
 * to succeed first. The system carries plain text messages across processes, but list, header,
 * status bar and drop messages hold pointers that the program itself reads, so their data goes
 * through a Remote block in its memory. Sent messages are finished on return, while posted ones
 * need one of the WaitFor methods, which poll until a time limit and return the last value seen.
 */
#include "ZarvwSession.h"

#include <commctrl.h>
#include <shlobj.h>

#include "E2eMain.h"

namespace zarvw_e2e {

namespace {

const int LIST = 2001, STATUS = 2004, FILTER = 2002;

// A block of the program's own memory, for messages whose pointers it reads.
class Remote {
 public:
  // On failure at_ stays null. The system hands out the block filled with zeros.
  Remote(DWORD processId, std::size_t size) : size_(size) {
    process_ =
        OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
    if (process_) at_ = VirtualAllocEx(process_, nullptr, size, MEM_COMMIT, PAGE_READWRITE);
  }
  // The block goes first, since freeing it needs the process handle.
  ~Remote() {
    if (at_) VirtualFreeEx(process_, at_, 0, MEM_RELEASE);
    if (process_) CloseHandle(process_);
  }
  // A copy would free the block and close the handle a second time.
  Remote(const Remote&) = delete;
  Remote& operator=(const Remote&) = delete;
  // Gives the block up to the program, so the destructor closes only the handle.
  void Keep() { at_ = nullptr; }
  // An address in the other process: it can go into a message, but must not be dereferenced here.
  char* At(std::size_t offset = 0) const { return static_cast<char*>(at_) + offset; }
  void Put(std::size_t offset, const void* bytes, std::size_t count) const {
    WriteProcessMemory(process_, At(offset), bytes, count, nullptr);
  }
  void Get(std::size_t offset, void* bytes, std::size_t count) const {
    ReadProcessMemory(process_, At(offset), bytes, count, nullptr);
  }

 private:
  HANDLE process_ = nullptr;
  void* at_ = nullptr;
  std::size_t size_;
};

// Rows puts the LVITEMW at 0 and its text at 256, past the end of the structure, so neither
// overwrites the other.
const std::size_t TEXT_AT = 256, TEXT_CHARS = 1024;

DWORD ProcessOf(HWND window) {
  DWORD id = 0;
  GetWindowThreadProcessId(window, &id);
  return id;
}

}  // namespace

std::wstring WideText(HWND window) {
  // The length leaves out the terminator that WM_GETTEXT writes, hence one more character here and
  // the resize afterwards.
  const LRESULT length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(&text[0]));
  text.resize(static_cast<std::size_t>(length));
  return text;
}

bool ZarvwSession::Start(const std::string& arguments, const std::string& workingFolder) {
  // Returns before the window search, so main_ is set only for a program that started.
  if (!program_.Start(ProgramUnderTest(), arguments, workingFolder)) return false;
  e2e::Match match;
  match.className = "ZarvwMainWindow";
  main_ = e2e::WaitForWindow(program_.Id(), match);
  return main_ != nullptr;
}

bool WriteArchive(const std::string& folder, const e2e::Archive& archive) {
  return e2e::WriteBytes(folder + "A.HED", archive.Index()) &&
         e2e::WriteBytes(folder + archive.dataName, archive.Data());
}

bool ZarvwSession::Open(const std::string& folder, const e2e::Archive& archive) {
  const int entries = static_cast<int>(archive.entries.size());
  // The order matters: the files must exist before the program is told to open them.
  return WriteArchive(folder, archive) && Start(e2e::Quoted(folder + "A.HED"), folder) &&
         WaitForRowCount(entries) == entries;
}

int ZarvwSession::RowCount() const {
  return static_cast<int>(SendMessageW(Item(LIST), LVM_GETITEMCOUNT, 0, 0));
}

int ZarvwSession::WaitForRowCount(int count) const {
  // Unsigned subtraction keeps the elapsed time right even when the tick count wraps to zero.
  const DWORD start = GetTickCount();
  while (RowCount() != count && GetTickCount() - start < e2e::kWaitMs) Sleep(20);
  return RowCount();
}

std::vector<Row> ZarvwSession::Rows() const {
  std::vector<Row> rows;
  const HWND list = Item(LIST);
  Remote remote(ProcessOf(list), TEXT_AT + TEXT_CHARS * sizeof(wchar_t));
  const int count = RowCount();
  for (int row = 0; row < count; ++row) {
    Row cells;
    for (int column = 0; column < 5; ++column) {
      // Copied as raw bytes, so this test and the program must lay out LVITEMW alike, with
      // pointers of the same size.
      LVITEMW item = {};
      item.iSubItem = column;
      item.pszText = reinterpret_cast<LPWSTR>(remote.At(TEXT_AT));
      item.cchTextMax = static_cast<int>(TEXT_CHARS);
      // Written anew for each cell, because the column changes.
      remote.Put(0, &item, sizeof item);
      // Returns the characters copied, without the terminator. Text beyond 1023 characters is cut.
      const LRESULT length =
          SendMessageW(list, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(remote.At()));
      std::wstring text(static_cast<std::size_t>(length), L'\0');
      if (length > 0) remote.Get(TEXT_AT, &text[0], text.size() * sizeof(wchar_t));
      cells.push_back(text);
    }
    rows.push_back(cells);
  }
  return rows;
}

std::wstring ZarvwSession::StatusPart(int part) const {
  const HWND status = Item(STATUS);
  Remote remote(ProcessOf(status), TEXT_CHARS * sizeof(wchar_t));
  // SB_GETTEXTW takes no buffer size, so a part's text must fit in the block's 1024 characters
  // with its terminator. The low word of the result is the length, the high word the drawing
  // style.
  const LRESULT result =
      SendMessageW(status, SB_GETTEXTW, part, reinterpret_cast<LPARAM>(remote.At()));
  std::wstring text(LOWORD(result), L'\0');
  if (!text.empty()) remote.Get(0, &text[0], text.size() * sizeof(wchar_t));
  return text;
}

std::wstring ZarvwSession::WaitForStatus(int part, const std::wstring& expected) const {
  const DWORD start = GetTickCount();
  while (StatusPart(part) != expected && GetTickCount() - start < e2e::kWaitMs) Sleep(20);
  return StatusPart(part);
}

std::wstring ZarvwSession::TextOf(int id) const { return WideText(Item(id)); }

void ZarvwSession::ClickColumn(int column) const {
  // The header takes a click from the mouse messages alone: no real input.
  const HWND header = reinterpret_cast<HWND>(SendMessageW(Item(LIST), LVM_GETHEADER, 0, 0));
  Remote remote(ProcessOf(header), sizeof(RECT));
  SendMessageW(header, HDM_GETITEMRECT, column, reinterpret_cast<LPARAM>(remote.At()));
  RECT box = {};
  remote.Get(0, &box, sizeof box);
  // The middle of the heading, away from the dividers at its edges, where a press would start
  // resizing. Edges at 50 and 150 give 100.
  const LPARAM at = MAKELPARAM((box.left + box.right) / 2, (box.top + box.bottom) / 2);
  SendMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, at);
  SendMessageW(header, WM_LBUTTONUP, 0, at);
}

// Adds to the selection already there, since only the given rows are touched. SelectOnly clears
// first.
void ZarvwSession::SelectRows(const std::vector<int>& rows) const {
  const HWND list = Item(LIST);
  Remote remote(ProcessOf(list), sizeof(LVITEMW));
  for (int row : rows) {
    LVITEMW item = {};
    item.stateMask = LVIS_SELECTED;
    item.state = LVIS_SELECTED;
    remote.Put(0, &item, sizeof item);
    SendMessageW(list, LVM_SETITEMSTATE, row, reinterpret_cast<LPARAM>(remote.At()));
  }
}

void ZarvwSession::SelectOnly(int row) const {
  const HWND list = Item(LIST);
  Remote remote(ProcessOf(list), sizeof(LVITEMW));
  LVITEMW item = {};
  // With the mask set and state left at zero, the message clears the selected bit, and row -1
  // applies it to every row.
  item.stateMask = LVIS_SELECTED;
  remote.Put(0, &item, sizeof item);
  SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1),
               reinterpret_cast<LPARAM>(remote.At()));
  SelectRows({row});
}

std::wstring ZarvwSession::WaitForText(int id, const std::wstring& expected) const {
  const DWORD start = GetTickCount();
  while (TextOf(id) != expected && GetTickCount() - start < e2e::kWaitMs) Sleep(20);
  return TextOf(id);
}

void ZarvwSession::SetFilter(const std::wstring& pattern) const {
  // The system copies the text across for WM_SETTEXT, so a local pointer will do.
  SendMessageW(Item(FILTER), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(pattern.c_str()));
}

void ZarvwSession::DropFile(const std::wstring& path) const {
  DROPFILES header = {};
  // Offset of the file list from the start of the block, right behind the header.
  header.pFiles = sizeof header;
  header.fWide = TRUE;
  std::string block(reinterpret_cast<const char*>(&header), sizeof header);
  // The + 1 takes the path's own terminator along. The extra null character appended next ends the
  // list: a path of 10 characters takes 22 + 2 bytes.
  block.append(reinterpret_cast<const char*>(path.c_str()), (path.size() + 1) * sizeof(wchar_t));
  block.append(sizeof(wchar_t), '\0');
  Remote remote(ProcessOf(main_), block.size());
  remote.Put(0, block.data(), block.size());
  // Posted, so the block must outlive this call.
  PostMessageW(main_, WM_DROPFILES, reinterpret_cast<WPARAM>(remote.At()), 0);
  // The program frees the block as its own when it has read it.
  remote.Keep();
}

// Posted so that a command which opens a modal dialog does not hold up the test. Its effects may
// come after the return.
void ZarvwSession::Command(int id) const { PostMessageW(main_, WM_COMMAND, id, 0); }

}  // namespace zarvw_e2e
