#include "ExtractWorker.h"

#include <commdlg.h>

#include <cstring>

#include "CString.h"
#include "ExtractArchive.h"
#include "FolderPrefix.h"
#include "ProgressWatch.h"
#include "ReportFatal.h"
#include "RunningRuns.h"

const char IndexChoiceStart[] = "*.HED";
const char IndexFilter[] = "入力データ(*.HED)\0*.HED\0";
const char IndexTitle[] = "入力フォルダ選択";
const char DefaultExtension[] = "HED";
const char OutputChoiceStart[] = "*.*";
const char OutputFilter[] = "出力データ(*.*)\0*.*\0";
const char OutputTitle[] = "出力フォルダ選択";
const char NotFoundText[] = "ファイルが見つかりません\n中止しますか?";
const char NotFoundCaption[] = "ファイルが見つかりません";
const char DoneText[] = "解凍完了!";
const char FormatDiffersText[] = "ファイル形式が違います。解凍できません。";
const char FormatDiffersCaption[] = "ファイル形式が違います";
const char StoppedText[] = "解凍を中止しました。";
const char StoppedCaption[] = "解凍中止";

namespace {

const DWORD kDialogFlags =
    OFN_HIDEREADONLY | OFN_NOVALIDATE | OFN_FILEMUSTEXIST | OFN_EXPLORER | OFN_LONGNAMES;
const UINT kQuestionStyle =
    MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2 | MB_SYSTEMMODAL | MB_SETFOREGROUND;
const UINT kReportStyle = MB_OK | MB_ICONINFORMATION | MB_SYSTEMMODAL | MB_SETFOREGROUND;

}  // namespace

DWORD WINAPI ExtractWorker(LPVOID) {
  char indexChoice[MAX_PATH];
  char outputChoice[MAX_PATH];
  lstrcpynA(indexChoice, IndexChoiceStart, MAX_PATH);
  lstrcpynA(outputChoice, OutputChoiceStart, MAX_PATH);

  // The record as the dialogs of Windows 4.0 know it, without the later members.
  OPENFILENAMEA ofn;
  std::memset(&ofn, 0, sizeof ofn);
  ofn.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
  ofn.hwndOwner = OwnerWindow;
  ofn.lpstrFilter = IndexFilter;
  ofn.lpstrFile = indexChoice;
  ofn.nMaxFile = MAX_PATH;
  ofn.lpstrTitle = IndexTitle;
  ofn.Flags = kDialogFlags;
  ofn.lpstrDefExt = DefaultExtension;

  // A cancelled dialog leaves the choice as it was; the search runs on it all the same.
  WIN32_FIND_DATAA found;
  HANDLE search;
  for (;;) {
    GetOpenFileNameA(&ofn);
    search = FindFirstFileA(indexChoice, &found);
    if (search != INVALID_HANDLE_VALUE) break;
    if (MessageBoxA(OwnerWindow, NotFoundText, NotFoundCaption, kQuestionStyle) == IDYES) {
      StopEveryRunBeforeExit();
      ExitProcess(1);
    }
  }

  // Only the folder of the second choice is used; the file it names is not touched.
  ofn.lpstrFilter = OutputFilter;
  ofn.lpstrFile = outputChoice;
  ofn.lpstrTitle = OutputTitle;
  GetOpenFileNameA(&ofn);
  const CString outputFolder = FolderPrefix(outputChoice);

  // The name the search found, which may differ from the text that was chosen.
  CString indexPath = FolderPrefix(indexChoice);
  indexPath += found.cFileName;

  // A run that writes for more than a second shows its progress and can be
  // stopped; its window closes before the box that tells how the run ended.
  // When the program ends meanwhile, every run stops and no box is shown.
  CProgressWatch watch(found.cFileName);
  if (!BeginRun(&watch)) return 0;
  const int result = ExtractArchive(indexPath, outputFolder, &watch);
  EndRun();
  FindClose(search);
  if (EndingEveryRun()) return 0;
  switch (result) {
    case EXTRACT_DONE:
      MessageBoxA(OwnerWindow, DoneText, DoneText, kReportStyle);
      break;
    case EXTRACT_STOPPED:
      MessageBoxA(OwnerWindow, StoppedText, StoppedCaption, kReportStyle);
      break;
    default:
      MessageBoxA(OwnerWindow, FormatDiffersText, FormatDiffersCaption, kReportStyle);
      break;
  }
  return 0;
}
