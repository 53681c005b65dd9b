// Brings Zarvetto.exe to one named state and holds it there, so that a
// screenshot can be taken (see screenshots.sh):
//   stage_windows PROGRAM STAGE MARKER
// writes the file MARKER once the state is reached, and ends the program once
// MARKER has been deleted again. Stages: main, index, output, notfound, done,
// fatal, version, minimised, progress, twoprogress, threeprogress,
// fiveprogress, stopped.
#include <windows.h>

#include <cstdio>
#include <string>

#include "TestFiles.h"
#include "WindowDriver.h"
#include "ZarvettoSession.h"

namespace {

std::string programPath;

}  // namespace

const std::string& ProgramUnderTest() { return programPath; }
const std::string& ProbeLibrary() {
  static const std::string none;
  return none;
}

using namespace e2e;

namespace {

// Many entries into an empty folder keep a run going for many seconds.
HWND StartLongRun(ZarvettoSession& z, const TempFolder& work, const std::string& indexName) {
  const std::string arc = work.Sub("long-" + indexName);
  const std::string out = work.Sub("out-" + indexName);
  Archive archive{"LONG.DAT", {}};
  char name[16];
  for (int k = 0; k < 20000; ++k) {
    std::snprintf(name, sizeof name, "E%05d.BIN", k);
    archive.entries.push_back({name, std::string(2048, 'x')});
  }
  WriteBytes(arc + indexName, archive.Index());
  WriteBytes(arc + archive.dataName, archive.Data());
  z.ClickExtract();
  HWND index = z.WaitOwned(kIndexTitle);
  if (index == nullptr) return nullptr;
  ChooseFile(index, arc + indexName);
  HWND output = z.WaitOwned(kOutputTitle);
  if (output == nullptr) return nullptr;
  ChooseFile(output, out + "x");
  return z.WaitOwned("解凍中 " + indexName);
}

bool ReachProgress(ZarvettoSession& z, const std::string& stage, const TempFolder& work) {
  HWND progress = StartLongRun(z, work, "表.HED");
  if (progress == nullptr) return false;
  static const char* const kFurther[] = {"SECOND.HED", "THIRD.HED", "FOURTH.HED", "FIFTH.HED"};
  const int further = stage == "twoprogress"     ? 1
                      : stage == "threeprogress" ? 2
                      : stage == "fiveprogress"  ? 4
                                                 : 0;
  for (int k = 0; k < further; ++k) {
    if (StartLongRun(z, work, kFurther[k]) == nullptr) return false;
  }
  if (further > 0) return true;
  Sleep(1500);  // the counts move on
  if (stage == "progress") return true;
  Press(progress, IDCANCEL);
  return z.WaitOwned("解凍中止") != nullptr;
}

// Drives the session to the stage; false when a window did not appear.
bool Reach(ZarvettoSession& z, const std::string& stage, const TempFolder& work) {
  const std::string arc = work.Sub("データ表");
  const std::string out = work.Sub("出力");
  const Archive archive{"ソ.DAT", {{"表示.TXT", "text"}, {"ソフト.BIN", "binary"}}};
  WriteBytes(arc + "表.HED", archive.Index());
  if (stage != "fatal") WriteBytes(arc + archive.dataName, archive.Data());
  WriteBytes(out + "readme.txt", "keep");

  if (stage == "main") return true;
  if (stage == "progress" || stage == "twoprogress" || stage == "threeprogress" ||
      stage == "fiveprogress" || stage == "stopped") {
    return ReachProgress(z, stage, work);
  }
  if (stage == "version") {
    PostMessageA(z.Main(), WM_SYSCOMMAND, 16, 0);
    return z.WaitOwned(kVersionTitle) != nullptr;
  }
  if (stage == "minimised") {
    PostMessageA(z.Main(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    Sleep(500);
    return IsIconic(z.Main()) != FALSE;
  }
  z.ClickExtract();
  HWND index = z.WaitOwned(kIndexTitle);
  if (index == nullptr) return false;
  if (stage == "index") return true;
  if (stage == "notfound") {
    ChooseFile(index, arc + "NOPE.HED");
    return z.WaitOwned("ファイルが見つかりません") != nullptr;
  }
  ChooseFile(index, arc + "表.HED");
  HWND output = z.WaitOwned(kOutputTitle);
  if (output == nullptr) return false;
  if (stage == "output") return true;
  ChooseFile(output, out + "readme.txt");
  return z.WaitOwned(stage == "fatal" ? "Error" : kDoneText) != nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s PROGRAM STAGE MARKER\n", argv[0]);
    return 2;
  }
  programPath = WindowsPath(argv[1]);
  const std::string stage = argv[2];
  const std::string marker = WindowsPath(argv[3]);
  TempFolder work("stage");
  ZarvettoSession z;
  if (!z.Start(work.Path()) || !Reach(z, stage, work)) {
    std::fprintf(stderr, "stage %s not reached:\n%s", stage.c_str(), z.Windows().c_str());
    return 1;
  }
  Sleep(300);  // let the last window paint
  WriteBytes(marker, stage);
  for (int i = 0; i < 3000 && Exists(marker); ++i) Sleep(20);
  return 0;
}
