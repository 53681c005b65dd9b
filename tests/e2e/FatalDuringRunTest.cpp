// The process ending while a run writes, by a fatal failure of another run or
// by giving up the search for an index file: the run is stopped as 中止 stops
// it before the process ends with its code (3, or 1), so no output file is
// left half written. The failing run's window goes before its box.
#include <gtest/gtest.h>

#include "BoxCheck.h"
#include "LongRun.h"
#include "TestFiles.h"
#include "WindowDriver.h"
#include "ZarvettoSession.h"

using namespace e2e;

namespace {

// Holds path open without sharing as soon as no one else holds it; null when
// that does not happen within the wait.
HANDLE HoldWhenFree(const std::string& path) {
  for (DWORD start = GetTickCount(); GetTickCount() - start < kWaitMs;) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) return file;
    Sleep(1);
  }
  return nullptr;
}

// A second run fails while the first writes its big entry: the failing run's
// window goes before its box, and once the box is closed the first run stops
// too before the process ends with code 3.
TEST(FatalDuringAnotherRun, StopsTheOtherRunAndEndsWithCode3) {
  TempFolder work("fatalrun");
  LongRun first(work, "FIRST");
  // Many entries of one name replace one file for many seconds, until the
  // test holds that file and its next creation fails.
  const std::string arc = work.Sub("arc-SECOND");
  const std::string output = work.Sub("out-SECOND");
  Archive second{"SECOND.DAT", {}};
  for (int k = 0; k < 60000; ++k) second.entries.push_back({"SAME.BIN", "same"});
  ASSERT_TRUE(WriteBytes(arc + "SECOND.HED", second.Index()));
  ASSERT_TRUE(WriteBytes(arc + second.dataName, second.Data()));

  ZarvettoSession z;
  ASSERT_TRUE(z.Start(work.Path())) << z.Windows();
  HWND firstWindow = StartLongRun(z, first);
  ASSERT_NE(firstWindow, nullptr) << z.Windows();
  ASSERT_NE(ChooseRun(z, arc + "SECOND.HED", output), 0u);
  HWND secondWindow = z.WaitOwned(ProgressOf("SECOND.HED"));
  ASSERT_NE(secondWindow, nullptr) << z.Windows();

  HANDLE held = HoldWhenFree(output + "SAME.BIN");
  ASSERT_NE(held, nullptr);
  HWND box = z.WaitOwned(Dialog("Error"));
  ASSERT_NE(box, nullptr) << z.Windows();
  EXPECT_FALSE(IsWindow(secondWindow)) << "the failing run's window closes before its box";
  EXPECT_TRUE(WritesTheBigEntry(firstWindow)) << "the first run still writes";
  ExpectBox(z.Process(), box, z.Main(), "ファイル" + output + "SAME.BINを開けません\n終了します",
            kFatalBox);

  Press(box, IDOK);
  EXPECT_EQ(z.Process().ExitCode(), 3u) << z.Windows();
  CloseHandle(held);
  ExpectStoppedInTheBigEntry(first);
}

// Giving up the search for another index file while a run writes.
TEST(GivingUpDuringARun, StopsTheRunAndEndsWithCode1) {
  TempFolder work("giveup");
  LongRun run(work, "RUN");
  ZarvettoSession z;
  ASSERT_TRUE(z.Start(work.Path())) << z.Windows();
  HWND progress = StartLongRun(z, run);
  ASSERT_NE(progress, nullptr) << z.Windows();

  z.ClickExtract();
  HWND index = z.WaitOwned(kIndexTitle);
  ASSERT_NE(index, nullptr) << z.Windows();
  ChooseFile(index, work.Path() + "NOPE.HED");
  HWND question = z.WaitOwned("ファイルが見つかりません");
  ASSERT_NE(question, nullptr) << z.Windows();
  ASSERT_TRUE(WritesTheBigEntry(progress)) << "the run still writes";
  Press(question, IDYES);
  EXPECT_EQ(z.Process().ExitCode(), 1u) << z.Windows();
  ExpectStoppedInTheBigEntry(run);
}

}  // namespace
