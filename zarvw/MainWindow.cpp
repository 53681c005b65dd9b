/*
 * Builds the main window, lays out its controls and turns their messages into work on the entry
 * table, the preview and background runs. Opening, filtering and sorting change table_ first and
 * then call Refill, which brings the list, the status bar and the preview into step with it.
 * Extracting and packing go through StartRun, which disables the window until RUN_DONE arrives and
 * OnRunDone enables it again. The object belongs to its window: Create makes it, and Procedure
 * deletes it on the window's last message.
 */
#include "MainWindow.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <cstring>

#include "ArchiveFinder.h"
#include "FileChoices.h"
#include "PicturePane.h"
#include "Wide.h"
#include "resource.h"

namespace {

const int BUTTON_ROW = 30;
const int PROBLEMS_HEIGHT = 52;
const int GAP = 4;
const std::uint32_t PROBLEM_LINES = 200;
const UINT_PTR SELECTION_TIMER = 1;
const UINT RUN_DONE = WM_APP + 1;
const std::size_t MESSAGE_LINES = 20;

// Commas go in from the right, so an insertion never shifts a place still to come: 1234567 gets
// one at 4, then one at 1, giving "1,234,567 B". Up to three digits the loop does not run.
std::wstring AmountText(std::uint64_t bytes) {
  // Bytes in groups of three digits, as a person reads a size.
  std::wstring digits = std::to_wstring(bytes);
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(at, L",");
  return digits + L" B";
}

}  // namespace

HWND MainWindow::Create(HINSTANCE instance, int show) {
  WNDCLASSEXW type = {};
  type.cbSize = sizeof type;
  type.lpfnWndProc = Procedure;
  type.hInstance = instance;
  type.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_ZARVW));
  type.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  type.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  type.lpszMenuName = MAKEINTRESOURCEW(IDR_MAIN);
  type.lpszClassName = CLASS_NAME;
  // The picture pane's class must be registered before the window is created, because OnCreate
  // makes a control of that class.
  if (!RegisterClassExW(&type) || !picture_pane::Register(instance)) return nullptr;
  auto* self = new MainWindow;
  // Centred in the work area, where a window manager would put it; without
  // one, CW_USEDEFAULT is the screen's corner.
  RECT area;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  // The window shrinks to a small work area. In one 1920 wide it stays 900 wide and starts (1920 -
  // 900) / 2 = 510 from the area's left edge.
  const int width = std::min<int>(900, area.right - area.left);
  const int height = std::min<int>(600, area.bottom - area.top);
  // The last argument carries the object to WM_NCCREATE. OnCreate runs inside this call, so the
  // controls exist before ShowWindow brings the first layout.
  const HWND window = CreateWindowExW(WS_EX_ACCEPTFILES | WS_EX_CONTROLPARENT, CLASS_NAME,
                                      LoadText(IDS_TITLE).c_str(), WS_OVERLAPPEDWINDOW,
                                      area.left + (area.right - area.left - width) / 2,
                                      area.top + (area.bottom - area.top - height) / 2, width,
                                      height, nullptr, nullptr, instance, self);
  if (!window) {
    delete self;
    return nullptr;
  }
  ShowWindow(window, show);
  UpdateWindow(window);
  return window;
}

LRESULT CALLBACK MainWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The object is tied to the window here, ahead of WM_CREATE, so OnCreate can already use
  // window_. Messages that come earlier find no pointer and get the default handling.
  if (message == WM_NCCREATE) {
    auto* self = static_cast<MainWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    self->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
  }
  auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!self) return DefWindowProcW(window, message, wParam, lParam);
  // The last message a window gets. The pointer is cleared before the object goes, and nothing may
  // touch a member afterwards; the message loop in wWinMain tests IsWindow before it uses the
  // object for this reason.
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    delete self;
    return DefWindowProcW(window, message, wParam, lParam);
  }
  return self->Handle(message, wParam, lParam);
}

// Every message the window answers, in one place.
LRESULT MainWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      OnCreate();
      return 0;
    case WM_SIZE:
      OnSize();
      return 0;
    case WM_COMMAND:
      OnCommand(LOWORD(wParam), HIWORD(wParam));
      return 0;
    case WM_NOTIFY:
      return OnNotify(reinterpret_cast<NMHDR*>(lParam));
    case WM_TIMER:
      if (wParam == SELECTION_TIMER) {
        // Windows timers repeat until killed, so this makes one refresh out of each wait.
        KillTimer(window_, SELECTION_TIMER);
        ShowStatus();
        ShowPreview();
      }
      return 0;
    case WM_DROPFILES:
      OnDropFiles(reinterpret_cast<HDROP>(wParam));
      return 0;
    case RUN_DONE:
      OnRunDone();
      return 0;
    case WM_CLOSE:
      // A run in progress stops first, between files, its incomplete file
      // removed; the window closes once it has.
      if (run_.Running()) {
        closing_ = true;
        run_.Stop();
        // Returning here keeps DefWindowProcW from destroying the window while the run's work
        // still writes to extracted_. With closing_ set, OnRunDone destroys it instead.
        return 0;
      }
      break;
    case WM_DESTROY:
      if (font_) DeleteObject(font_);
      if (fixedFont_) DeleteObject(fixedFont_);
      PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

void MainWindow::OnCreate() {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  keys_ = LoadAcceleratorsW(instance, MAKEINTRESOURCEW(IDR_MAIN));
  NONCLIENTMETRICSW metrics = {};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  // Made before the first control, since the helper below sends this font to every control it
  // creates.
  font_ = CreateFontIndirectW(&metrics.lfMessageFont);

  // The size of 10 by 10 is a placeholder until OnSize places the control. For a child window the
  // menu argument holds the control's id, which comes back in WM_COMMAND; the buttons use the
  // menu's command ids, so OnCommand serves both.
  const auto child = [&](DWORD exStyle, const wchar_t* type, const std::wstring& text, DWORD style,
                         int id) {
    const HWND control = CreateWindowExW(
        exStyle, type, text.c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0, 10, 10, window_,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    return control;
  };
  openButton_ = child(0, L"BUTTON", LoadText(IDS_BUTTON_OPEN), WS_TABSTOP, ID_OPEN);
  extractSelected_ =
      child(0, L"BUTTON", LoadText(IDS_BUTTON_EXTRACT_SELECTED), WS_TABSTOP, ID_EXTRACT_SELECTED);
  extractAll_ = child(0, L"BUTTON", LoadText(IDS_BUTTON_EXTRACT_ALL), WS_TABSTOP, ID_EXTRACT_ALL);
  packButton_ = child(0, L"BUTTON", LoadText(IDS_BUTTON_PACK), WS_TABSTOP, ID_PACK);
  filterLabel_ =
      child(0, L"STATIC", LoadText(IDS_FILTER_LABEL), SS_RIGHT | SS_CENTERIMAGE, IDC_FILTER_LABEL);
  filter_ = child(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_TABSTOP | ES_AUTOHSCROLL, IDC_FILTER);
  problems_ = child(WS_EX_CLIENTEDGE, L"EDIT", L"",
                    ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL, IDC_PROBLEMS);
  // LVS_OWNERDATA makes the list store no rows: it knows a count, set in Refill, and asks for the
  // text of a cell through LVN_GETDISPINFOW when it draws.
  list_ = child(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS, IDC_LIST);
  ListView_SetExtendedListViewStyle(list_, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
  status_ = child(0, STATUSCLASSNAMEW, L"", SBARS_SIZEGRIP, IDC_STATUS);
  previewKind_ = child(0, L"STATIC", L"", SS_LEFT | SS_CENTERIMAGE, IDC_PREVIEW_KIND);
  preview_ =
      child(WS_EX_CLIENTEDGE, L"EDIT", L"",
            ES_MULTILINE | ES_READONLY | WS_VSCROLL | WS_HSCROLL | ES_AUTOHSCROLL | ES_AUTOVSCROLL,
            IDC_PREVIEW);
  SendMessageW(preview_, EM_SETLIMITTEXT, 0, 0);
  fixedFont_ =
      CreateFontW(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                  CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_MODERN, L"Courier New");
  picture_ = child(WS_EX_CLIENTEDGE, picture_pane::CLASS_NAME, L"", 0, IDC_PREVIEW_PICTURE);
  ShowWindow(picture_, SW_HIDE);

  // The order must match the enum Column, because OnNotify casts a column's number straight to it
  // for both cell texts and sorting.
  const struct {
    unsigned title;
    int width;
    int format;
  } columns[COLUMN_COUNT] = {{IDS_COLUMN_INDEX, 60, LVCFMT_RIGHT},
                             {IDS_COLUMN_NAME, 220, LVCFMT_LEFT},
                             {IDS_COLUMN_SIZE, 80, LVCFMT_RIGHT},
                             {IDS_COLUMN_OFFSET, 90, LVCFMT_RIGHT},
                             {IDS_COLUMN_PROBLEMS, 140, LVCFMT_LEFT}};
  for (int c = 0; c < COLUMN_COUNT; ++c) {
    std::wstring title = LoadText(columns[c].title);
    LVCOLUMNW column = {};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
    column.fmt = columns[c].format;
    column.cx = columns[c].width;
    column.pszText = &title[0];
    column.iSubItem = c;
    ListView_InsertColumn(list_, c, &column);
  }
  // Right edges, not widths: the second part runs from 200 to 420, and -1 takes the third to the
  // window's end.
  const int parts[3] = {200, 420, -1};
  SendMessageW(status_, SB_SETPARTS, 3, reinterpret_cast<LPARAM>(parts));
  // Run once with nothing open, to put up the empty state and grey the actions that need an
  // archive.
  ShowArchive();
}

void MainWindow::OnSize() {
  RECT client;
  GetClientRect(window_, &client);
  // The status bar places itself at the bottom on WM_SIZE, whatever the arguments. It has to do so
  // before its height is measured and taken off the room for the rest.
  SendMessageW(status_, WM_SIZE, 0, 0);
  RECT bar;
  GetWindowRect(status_, &bar);
  const int width = client.right;
  const int bottom = client.bottom - (bar.bottom - bar.top);
  int x = GAP;
  // The four buttons end at x = 4 + 4 * 124 = 500, the label takes the next 60, and the filter box
  // starts at 564 and gets what is left, but no less than 60.
  for (HWND button : {openButton_, extractSelected_, extractAll_, packButton_}) {
    MoveWindow(button, x, GAP, 120, BUTTON_ROW - GAP, TRUE);
    x += 120 + GAP;
  }
  MoveWindow(filterLabel_, x, GAP, 60, BUTTON_ROW - GAP, TRUE);
  x += 60 + GAP;
  MoveWindow(filter_, x, GAP, width - x - GAP > 60 ? width - x - GAP : 60, BUTTON_ROW - GAP, TRUE);
  int y = BUTTON_ROW + GAP;
  MoveWindow(problems_, GAP, y, width - 2 * GAP, PROBLEMS_HEIGHT, TRUE);
  y += PROBLEMS_HEIGHT + GAP;
  // Three fifths for the list, after three gaps. A client width of 884 gives 872 * 3 / 5 = 523 for
  // the list; the pane then starts at 531 and is 349 wide, which leaves a gap of 4 at the right.
  const int listWidth = (width - 3 * GAP) * 3 / 5;
  const int height = bottom - y - GAP > 20 ? bottom - y - GAP : 20;
  MoveWindow(list_, GAP, y, listWidth, height, TRUE);
  const int paneX = 2 * GAP + listWidth, paneWidth = width - paneX - GAP;
  MoveWindow(previewKind_, paneX, y, paneWidth, 20, TRUE);
  MoveWindow(preview_, paneX, y + 22, paneWidth, height - 22, TRUE);
  // Text and picture share one rectangle, as ShowPreview shows one of them and hides the other.
  MoveWindow(picture_, paneX, y + 22, paneWidth, height - 22, TRUE);
}

bool MainWindow::TranslateKeys(MSG* message) {
  return keys_ && TranslateAcceleratorW(window_, keys_, message);
}

void MainWindow::OnCommand(int id, int code) {
  // One run at a time: a command that arrives during a run is dropped, not queued.
  if (run_.Running()) return;
  switch (id) {
    case ID_OPEN:
      OnOpen();
      break;
    case ID_RELOAD:
      OnReload();
      break;
    case ID_EXTRACT_SELECTED:
      OnExtract(false);
      break;
    case ID_EXTRACT_ALL:
      OnExtract(true);
      break;
    case ID_PACK:
      OnPack();
      break;
    case ID_EXIT:
      // Sent as WM_CLOSE, so the menu's exit and the title bar's button take the same path.
      PostMessageW(window_, WM_CLOSE, 0, 0);
      break;
    case ID_SELECT_ALL:
      OnSelectAll();
      break;
    case ID_FILTER:
      SetFocus(filter_);
      SendMessageW(filter_, EM_SETSEL, 0, -1);
      break;
    case IDC_FILTER:
      if (code == EN_CHANGE) {
        table_.Filter(FilterText());
        Refill();
      }
      break;
  }
}

LRESULT MainWindow::OnNotify(NMHDR* header) {
  // Copied out first: some notices are packed structures (LVN_KEYDOWN's), so
  // the header may lie at any address.
  NMHDR notice;
  std::memcpy(&notice, header, sizeof notice);
  if (notice.hwndFrom != list_) return 0;
  switch (notice.code) {
    case LVN_GETDISPINFOW: {
      LVITEMW& item = reinterpret_cast<NMLVDISPINFOW*>(header)->item;
      // The cast turns a negative row into a huge number, -1 into 4294967295, so the single
      // comparison with Rows refuses it too. Text itself checks no range, so the row must be
      // tested here.
      if ((item.mask & LVIF_TEXT) && static_cast<std::uint32_t>(item.iItem) < table_.Rows() &&
          item.iSubItem >= 0 && item.iSubItem < COLUMN_COUNT && item.cchTextMax > 0) {
        cell_ =
            table_.Text(static_cast<std::uint32_t>(item.iItem), static_cast<Column>(item.iSubItem));
        // The buffer belongs to the list view. lstrcpynW cuts a longer text to cchTextMax, its
        // terminating NUL included.
        lstrcpynW(item.pszText, cell_.c_str(), item.cchTextMax);
      }
      return 0;
    }
    case LVN_COLUMNCLICK: {
      const Column column = static_cast<Column>(reinterpret_cast<NMLISTVIEW*>(header)->iSubItem);
      // A click on the current column turns the order round; another column starts ascending. As
      // the window starts on Index, ascending, a first click on that column gives descending
      // order.
      ascending_ = column == sortColumn_ ? !ascending_ : true;
      sortColumn_ = column;
      table_.Sort(sortColumn_, ascending_);
      Refill();
      return 0;
    }
    case LVN_ITEMCHANGED:
    case LVN_ODSTATECHANGED:
      // A range selected one row at a time is shown once it is whole.
      SetTimer(window_, SELECTION_TIMER, 30, nullptr);
      return 0;
  }
  return 0;
}

// Takes the first of the dropped files and ignores the rest. The length asked for leaves out the
// terminating NUL, hence one more character for the copy and the resize after it.
void MainWindow::OnDropFiles(HDROP drop) {
  const UINT length = DragQueryFileW(drop, 0, nullptr, 0);
  std::wstring path(length + 1, L'\0');
  DragQueryFileW(drop, 0, &path[0], length + 1);
  path.resize(length);
  DragFinish(drop);
  if (!path.empty()) OpenPath(path);
}

void MainWindow::OnOpen() {
  const std::wstring index = ChooseIndex(window_);
  if (!index.empty()) OpenPath(index);
}

void MainWindow::OnReload() {
  // OpenIndex gets a reference to the very member it assigns, which is harmless, since a string
  // assigned to itself stays as it is. The filter is emptied here as at any opening.
  if (!indexPath_.empty()) OpenIndex(indexPath_);
}

void MainWindow::OnExtract(bool all) {
  if (run_.Running() || !table_.IsOpen() || table_.Broken()) return;
  const std::vector<std::uint32_t> entries = all ? std::vector<std::uint32_t>() : SelectedEntries();
  // An empty list stands for all entries in the calls below, so without this test extracting an
  // empty selection would extract the whole archive.
  if (!all && entries.empty()) return;
  const std::wstring folder = ChooseFolder(window_, IDS_EXTRACT_TO);
  if (folder.empty()) return;
  const std::string index = Utf8Of(indexPath_), target = Utf8Of(folder);
  // Asked once for the whole run, as zarv's --existing is given once.
  ExistingChoice existing = ExistingChoice::Replace;
  // Asked before any member changes, so Cancel leaves no trace of the attempt.
  if (AnyTargetExists(table_.Opened(), entries, target)) {
    switch (MessageBoxW(window_, LoadText(IDS_EXISTING).c_str(), LoadText(IDS_TITLE).c_str(),
                        MB_YESNOCANCEL | MB_ICONQUESTION)) {
      case IDYES:
        break;
      case IDNO:
        existing = ExistingChoice::Skip;
        break;
      default:
        return;
    }
  }
  runTarget_ = folder;
  extracted_ = ExtractCounts();
  // The work outlives this call, so the paths and the entries are captured by value. The counts go
  // straight into extracted_, which is cleared before the start and read again once OnRunDone has
  // finished the run.
  StartRun(IDS_EXTRACTING, [this, index, entries, target, existing] {
    return ExtractInto(index, entries, target, existing, &extracted_);
  });
}

void MainWindow::OnPack() {
  if (run_.Running()) return;
  const std::wstring folder = ChooseFolder(window_, IDS_PACK_FROM);
  if (folder.empty()) return;
  const std::wstring index = ChooseNewIndex(window_);
  if (index.empty()) return;
  runTarget_ = index;
  const std::string from = Utf8Of(folder), to = Utf8Of(index);
  StartRun(IDS_PACKING, [from, to] { return PackFolder(from, to); });
}

void MainWindow::StartRun(unsigned title, std::function<int()> work) {
  runTitle_ = title;
  // Keeps the user from opening another archive or starting a second run meanwhile. OnRunDone must
  // undo this on every path that keeps the window.
  EnableWindow(window_, FALSE);
  run_.Start(window_, RUN_DONE, std::move(work));
  progress_.Watch(window_, &run_, title);
}

// The summary of the run: what it did, then zarv's own messages.
void MainWindow::OnRunDone() {
  std::vector<std::string> messages;
  const int status = run_.Finish(&messages);
  progress_.End();
  EnableWindow(window_, TRUE);
  if (closing_) {
    // WM_NCDESTROY arrives within this call and deletes the object, so the function has to return
    // without reading another member.
    DestroyWindow(window_);
    return;
  }
  SetForegroundWindow(window_);
  const bool extract = runTitle_ == IDS_EXTRACTING;
  std::wstring text;
  UINT icon = MB_ICONINFORMATION;
  // 255 is tested ahead of the failures, since it would also pass as 2 or more. For extracting it
  // means stopped, for packing failed. A status of 1 still reads as done, but with the warning
  // icon.
  if (status == 255) {
    text = LoadText(extract ? IDS_STOPPED : IDS_PACK_FAILED);
    icon = MB_ICONWARNING;
  } else if (status >= 2) {
    text = LoadText(extract ? IDS_EXTRACT_FAILED : IDS_PACK_FAILED);
    icon = MB_ICONERROR;
  } else {
    text = FormatText(extract ? IDS_EXTRACT_DONE : IDS_PACK_DONE, runTarget_.c_str());
    if (status == 1) icon = MB_ICONWARNING;
  }
  if (extract) {
    text += L"\n\n" +
            FormatText(IDS_SUMMARY, extracted_.written, extracted_.skipped, extracted_.renamed);
  }
  if (!messages.empty()) {
    text += L"\n\n" + LoadText(IDS_MESSAGES);
    // With 25 messages, 20 are listed and the line after them speaks of 5 more.
    for (std::size_t m = 0; m < messages.size() && m < MESSAGE_LINES; ++m) {
      text += L"\n" + WideOf(messages[m]);
    }
    if (messages.size() > MESSAGE_LINES) {
      text += L"\n" +
              FormatText(IDS_MORE_PROBLEMS, static_cast<unsigned>(messages.size() - MESSAGE_LINES));
    }
  }
  MessageBoxW(window_, text.c_str(), LoadText(IDS_TITLE).c_str(), MB_OK | icon);
}

void MainWindow::OnSelectAll() {
  if (table_.Rows() == 0) return;
  ListView_SetItemState(list_, -1, LVIS_SELECTED, LVIS_SELECTED);
}

void MainWindow::OpenPath(const std::wstring& path) {
  // The path may name the index or its data file. With no index found, the archive that is open
  // stays as it was.
  const std::wstring index = IndexFor(path);
  if (index.empty()) {
    MessageBoxW(window_, FormatText(IDS_NO_INDEX_BESIDE, path.c_str()).c_str(),
                LoadText(IDS_TITLE).c_str(), MB_OK | MB_ICONWARNING);
    return;
  }
  OpenIndex(index);
}

void MainWindow::OpenIndex(const std::wstring& indexPath) {
  indexPath_ = indexPath;
  // A new archive shows whole, in the order chosen last.
  SetWindowTextW(filter_, L"");
  table_.Open(Utf8Of(indexPath));
  previewed_ = 0xFFFFFFFFu;
  ShowArchive();
}

void MainWindow::ShowArchive() {
  std::wstring title = LoadText(IDS_TITLE);
  std::wstring text;
  if (!table_.IsOpen()) {
    text = LoadText(IDS_NO_ARCHIVE);
  } else {
    title = indexPath_ + L" - " + title;
    ProblemCounts counts;
    // The lines stop at PROBLEM_LINES while the counts cover everything: 230 problems give 200
    // lines and a last one for the other 30.
    const std::vector<std::wstring> lines = table_.ProblemLines(PROBLEM_LINES, &counts);
    const std::uint32_t total = counts.errors + counts.warnings + counts.notes;
    if (table_.Broken()) text = LoadText(IDS_BROKEN) + L"\r\n";
    text += total == 0
                ? LoadText(IDS_NO_PROBLEMS)
                : FormatText(IDS_PROBLEM_COUNTS, counts.errors, counts.warnings, counts.notes);
    for (const std::wstring& line : lines) text += L"\r\n" + line;
    if (total > lines.size()) {
      text += L"\r\n" + FormatText(IDS_MORE_PROBLEMS, total - static_cast<unsigned>(lines.size()));
    }
  }
  SetWindowTextW(window_, title.c_str());
  SetWindowTextW(problems_, text.c_str());
  Refill();
  EnableActions();
}

std::wstring MainWindow::FilterText() const {
  const int length = GetWindowTextLengthW(filter_);
  // GetWindowTextW writes a terminating NUL, so the buffer has one character more than the text,
  // and the resize drops it again.
  std::wstring pattern(static_cast<std::size_t>(length) + 1, L'\0');
  GetWindowTextW(filter_, &pattern[0], length + 1);
  pattern.resize(static_cast<std::size_t>(length));
  return pattern;
}

// The list shows the table's rows again, none selected.
void MainWindow::Refill() {
  // The list remembers a selection by row number, and after a filter or a sort the same row can
  // hold another entry. Clearing it first keeps an extraction from taking entries that nobody
  // chose.
  ListView_SetItemState(list_, -1, 0, LVIS_SELECTED);
  ListView_SetItemCountEx(list_, table_.Rows(), 0);
  InvalidateRect(list_, nullptr, TRUE);
  ShowStatus();
  ShowPreview();
}

// The total covers the whole archive even when a filter hides rows, while the last part adds up
// the selected rows. Entries of unknown size add 0 to both.
void MainWindow::ShowStatus() {
  const std::uint32_t entries = table_.Entries(), rows = table_.Rows();
  const std::wstring count = rows == entries ? FormatText(IDS_ENTRIES, entries)
                                             : FormatText(IDS_ENTRIES_SHOWN, rows, entries);
  const std::wstring total = FormatText(IDS_TOTAL, AmountText(table_.TotalSize()).c_str());
  std::uint64_t bytes = 0;
  const std::vector<std::uint32_t> chosen = SelectedEntries();
  for (std::uint32_t k : chosen) bytes += table_.SizeOf(k);
  const std::wstring selected =
      FormatText(IDS_SELECTED, static_cast<unsigned>(chosen.size()), AmountText(bytes).c_str());
  SendMessageW(status_, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(count.c_str()));
  SendMessageW(status_, SB_SETTEXTW, 1, reinterpret_cast<LPARAM>(total.c_str()));
  SendMessageW(status_, SB_SETTEXTW, 2, reinterpret_cast<LPARAM>(selected.c_str()));
}

// The first selected entry, read again only when another is chosen.
void MainWindow::ShowPreview() {
  const int row = ListView_GetNextItem(list_, -1, LVNI_SELECTED);
  // 0xFFFFFFFF stands for no entry, both here and in previewed_.
  const std::uint32_t entry = row >= 0 && static_cast<std::uint32_t>(row) < table_.Rows()
                                  ? table_.EntryAt(static_cast<std::uint32_t>(row))
                                  : 0xFFFFFFFFu;
  if (entry == previewed_) return;
  previewed_ = entry;
  // The pane lets go of the old picture before Clear empties the Preview that holds it; the new
  // one is handed over further down.
  picture_pane::Show(picture_, nullptr);
  shown_.Clear();
  if (entry != 0xFFFFFFFFu) PreviewEntry(table_.Opened(), entry, &shown_);
  std::wstring kind;
  switch (shown_.kind) {
    case PreviewKind::None:
      kind = LoadText(IDS_PREVIEW_NONE);
      break;
    case PreviewKind::Text:
      kind = FormatText(IDS_PREVIEW_TEXT, shown_.encoding.c_str());
      break;
    case PreviewKind::Picture:
      kind = FormatText(IDS_PREVIEW_PICTURE, shown_.width, shown_.height);
      break;
    case PreviewKind::Hex:
      kind = FormatText(IDS_PREVIEW_HEX, shown_.shownBytes, AmountText(shown_.size).c_str());
      break;
  }
  SetWindowTextW(previewKind_, entry == 0xFFFFFFFFu ? L"" : kind.c_str());
  const bool picture = shown_.kind == PreviewKind::Picture;
  // Hex goes in the fixed-width font so that its columns line up; other text gets the window's
  // font.
  SendMessageW(preview_, WM_SETFONT,
               reinterpret_cast<WPARAM>(shown_.kind == PreviewKind::Hex ? fixedFont_ : font_),
               FALSE);
  SetWindowTextW(preview_, picture ? L"" : shown_.text.c_str());
  picture_pane::Show(picture_, picture ? shown_.picture : nullptr);
  ShowWindow(preview_, picture ? SW_HIDE : SW_SHOW);
  ShowWindow(picture_, picture ? SW_SHOW : SW_HIDE);
}

void MainWindow::EnableActions() {
  // A broken archive can be looked at but not extracted. Reload needs just an open one, so an
  // index mended on disk can be read again.
  const bool extractable = table_.IsOpen() && !table_.Broken();
  EnableWindow(extractSelected_, extractable);
  EnableWindow(extractAll_, extractable);
  const HMENU menu = GetMenu(window_);
  const UINT state = MF_BYCOMMAND | (extractable ? MF_ENABLED : MF_GRAYED);
  EnableMenuItem(menu, ID_EXTRACT_SELECTED, state);
  EnableMenuItem(menu, ID_EXTRACT_ALL, state);
  EnableMenuItem(menu, ID_RELOAD, MF_BYCOMMAND | (table_.IsOpen() ? MF_ENABLED : MF_GRAYED));
}

std::vector<std::uint32_t> MainWindow::SelectedEntries() const {
  std::vector<std::uint32_t> chosen;
  // The search begins after row -1 and goes on after the last hit until it returns -1. The indices
  // come in the order shown, not in index order: with rows holding 7, 2 and 4, selecting the first
  // two gives 7, 2.
  for (int row = ListView_GetNextItem(list_, -1, LVNI_SELECTED); row >= 0;
       row = ListView_GetNextItem(list_, row, LVNI_SELECTED)) {
    // The list's own count is brought up to date in Refill, after the table has changed, so a row
    // beyond the table's end is passed over.
    if (static_cast<std::uint32_t>(row) < table_.Rows()) {
      chosen.push_back(table_.EntryAt(static_cast<std::uint32_t>(row)));
    }
  }
  return chosen;
}
