// A fatal failure of one run while another writes: the failing run's window
// goes before its box, and once the box is closed the other run is stopped as
// 中止 stops it before the process ends with code 3.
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

}  // namespace
