/*
 * Runs a COM folder picker and the common Open and Save dialogs over an owner window and hands
 * back the chosen path. Cancelling and failing look alike to the caller, who gets an empty string
 * for both. COM must be initialised on the calling thread before ChooseFolder is used.
 */
#include "FileChoices.h"

#include <commdlg.h>
#include <shobjidl.h>

#include <vector>

#include "Wide.h"
#include "resource.h"

std::wstring ChooseFolder(HWND owner, unsigned title) {
  IFileOpenDialog* dialog = nullptr;
  if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER,
                              IID_IFileOpenDialog, reinterpret_cast<void**>(&dialog)))) {
    return std::wstring();
  }
  std::wstring chosen;
  FILEOPENDIALOGOPTIONS options = 0;
  dialog->GetOptions(&options);
  // Added to the options just read, so the dialog's defaults stay. FOS_FORCEFILESYSTEM limits the
  // choice to items that have a path for SIGDN_FILESYSPATH to return.
  dialog->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST);
  dialog->SetTitle(LoadText(title).c_str());
  IShellItem* item = nullptr;
  if (SUCCEEDED(dialog->Show(owner)) && SUCCEEDED(dialog->GetResult(&item))) {
    PWSTR path = nullptr;
    if (SUCCEEDED(item->GetDisplayName(SIGDN_FILESYSPATH, &path))) {
      chosen = path;
      CoTaskMemFree(path);
    }
    item->Release();
  }
  dialog->Release();
  return chosen;
}

// The Open or the Save dialog, with the filter's pairs written "name|pattern|".
static std::wstring AskForFile(HWND owner, unsigned filterText, bool save) {
  std::wstring filter = LoadText(filterText);
  // The dialog wants strings ended by NUL and the list ended by one more: "A|*.x|" becomes A and
  // *.x, and c_str's terminator after the last bar's NUL closes the list.
  for (wchar_t& c : filter) {
    if (c == L'|') c = L'\0';
  }
  std::vector<wchar_t> file(32768, L'\0');
  OPENFILENAMEW choice = {};
  choice.lStructSize = sizeof choice;
  choice.hwndOwner = owner;
  choice.lpstrFilter = filter.c_str();
  choice.lpstrFile = file.data();
  choice.nMaxFile = static_cast<DWORD>(file.size());
  choice.Flags = OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_EXPLORER;
  if (save) {
    choice.lpstrDefExt = L"HED";
    choice.Flags |= OFN_OVERWRITEPROMPT;
    return GetSaveFileNameW(&choice) ? std::wstring(file.data()) : std::wstring();
  }
  choice.Flags |= OFN_FILEMUSTEXIST;
  return GetOpenFileNameW(&choice) ? std::wstring(file.data()) : std::wstring();
}

std::wstring ChooseIndex(HWND owner) { return AskForFile(owner, IDS_OPEN_FILTER, false); }

std::wstring ChooseNewIndex(HWND owner) { return AskForFile(owner, IDS_PACK_SAVE_FILTER, true); }
