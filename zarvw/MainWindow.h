#pragma once
// The main window: the buttons and the filter box above, the archive's
// problems, the list of entries beside the preview pane, the status bar below.
#include <windows.h>

#include <shellapi.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "BackgroundRun.h"
#include "EntryPreview.h"
#include "EntryTable.h"
#include "ProgressWindow.h"
#include "ZarvCommands.h"

class MainWindow {
 public:
  static constexpr const wchar_t* CLASS_NAME = L"ZarvwMainWindow";

  // Registers the class and shows the window; null when it cannot be made.
  static HWND Create(HINSTANCE instance, int show);
  // Opens the archive that the path names (an index or its data file).
  void OpenPath(const std::wstring& path);
  // The accelerators go to this window whichever control has the keyboard.
  bool TranslateKeys(MSG* message);

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

  void OnCreate();
  void OnSize();
  void OnCommand(int id, int code);
  LRESULT OnNotify(NMHDR* header);
  void OnDropFiles(HDROP drop);

  void OnOpen();
  void OnReload();
  void OnExtract(bool all);
  void OnPack();
  void OnSelectAll();
  void OnRunDone();
  void StartRun(unsigned title, std::function<int()> work);

  void OpenIndex(const std::wstring& indexPath);
  void ShowArchive();
  std::wstring FilterText() const;
  void Refill();
  void ShowStatus();
  void ShowPreview();
  void EnableActions();
  std::vector<std::uint32_t> SelectedEntries() const;

  HWND window_ = nullptr;
  HACCEL keys_ = nullptr;
  HFONT font_ = nullptr;
  HWND openButton_ = nullptr, extractSelected_ = nullptr, extractAll_ = nullptr,
       packButton_ = nullptr;
  HWND filterLabel_ = nullptr, filter_ = nullptr, problems_ = nullptr, list_ = nullptr,
       status_ = nullptr, previewKind_ = nullptr, preview_ = nullptr, picture_ = nullptr;
  HFONT fixedFont_ = nullptr;
  Preview shown_;
  std::uint32_t previewed_ = 0xFFFFFFFFu;  // the entry the pane shows
  EntryTable table_;
  BackgroundRun run_;
  ProgressWindow progress_;
  unsigned runTitle_ = 0;
  bool closing_ = false;  // closed during a run: ends when the run has
  std::wstring runTarget_;
  ExtractCounts extracted_;
  std::wstring indexPath_;
  std::wstring cell_;  // the text the list view reads last
  Column sortColumn_ = Column::Index;
  bool ascending_ = true;
};
