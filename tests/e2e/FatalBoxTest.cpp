// A file failure of the extraction shows the real "Error" box of the process,
// naming the file that failed, and the process ends with exit code 3 once the
// box is closed. The program under test is RunExtraction, which runs the core
// with no main dialog, so the box has no owner.
#include <gtest/gtest.h>

#include <algorithm>

#include "BoxCheck.h"
#include "E2eMain.h"
#include "TestFiles.h"
#include "WindowDriver.h"

using namespace e2e;

namespace {

static_assert(sizeof("ファイル") == 9, "Japanese literals must be code page 932");

const char kOpenRead[] = "を読み込みモードで開けません";
const char kOpen[] = "を開けません";
const char kEnds[] = "\n終了します";

// 表 and ソ end in the byte 0x5C: the folder part of the index path must not
// be cut inside them.
const char kFolder[] = "表示";
const char kIndexName[] = "ソ表.HED";
const char kDataName[] = "ソ.DAT";

struct FatalCase {
  const char* name;
  bool writeIndex;
  bool writeData;
  const char* outputSub;  // output folder below the work folder; missing if not created
  bool createOutput;
  // Which path the box names, and how the open failed.
  enum { kIndexPath, kDataPath, kOutputPath } names;
  const char* failure;
};

const FatalCase kCases[] = {
    {"MissingIndex", false, false, "out", true, FatalCase::kIndexPath, kOpenRead},
    {"MissingData", true, false, "out", true, FatalCase::kDataPath, kOpenRead},
    {"MissingOutputFolder", true, true, "nowhere", false, FatalCase::kOutputPath, kOpen},
};

class FatalBox : public testing::TestWithParam<FatalCase> {};

TEST_P(FatalBox, NamesTheFileAndEndsWithCode3) {
  const FatalCase& c = GetParam();
  TempFolder work("fatal");
  const std::string folder = work.Sub(kFolder);
  const std::string indexPath = folder + kIndexName;
  const std::string dataPath = folder + kDataName;
  const std::string output = work.Path() + c.outputSub + "\\";
  if (c.createOutput) work.Sub(c.outputSub);

  Archive archive{kDataName, {{"A.TXT", "alpha"}, {"B.TXT", "beta"}}};
  if (c.writeIndex) {
    ASSERT_TRUE(WriteBytes(indexPath, archive.Index()));
  }
  if (c.writeData) {
    ASSERT_TRUE(WriteBytes(dataPath, archive.Data()));
  }

  Program program;
  ASSERT_TRUE(
      program.Start(ProgramUnderTest(), Quoted(indexPath) + " " + Quoted(output), work.Path()));
  HWND box = WaitForWindow(program.Id(), Dialog("Error"));
  ASSERT_NE(box, nullptr) << "no Error box; windows:\n"
                          << DescribeWindows(program.Id()) << "exit code " << program.ExitCode(0);

  const std::string path = c.names == FatalCase::kIndexPath  ? indexPath
                           : c.names == FatalCase::kDataPath ? dataPath
                                                             : output + "A.TXT";
  ExpectBox(program, box, nullptr, "ファイル" + path + c.failure + kEnds, kFatalBox);
  EXPECT_TRUE(program.Running()) << "the process must wait for the box";

  Press(box, IDOK);
  EXPECT_EQ(program.ExitCode(), 3u);
  // No entry is written: not in the output folder, nor in the folder the
  // process started in, where entries land when the output folder is lost.
  std::vector<std::string> workFiles{kFolder};
  if (c.createOutput) {
    EXPECT_EQ(FilesIn(output), std::vector<std::string>{});
    workFiles.push_back(c.outputSub);
  }
  std::sort(workFiles.begin(), workFiles.end());
  EXPECT_EQ(FilesIn(work.Path()), workFiles);
}

INSTANTIATE_TEST_SUITE_P(Paths, FatalBox, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<FatalCase>& info) {
                           return std::string(info.param.name);
                         });

// A data-file name that fills its field and ends in a lead byte is refused;
// the box shows that byte as "?", so the message after it stays whole.
TEST(FatalBoxText, ShowsALoneLeadByteAtThePathsEndAsAQuestionMark) {
  TempFolder work("lonelead");
  const std::string folder = work.Sub("arc");
  const std::string dataName = "ABCDEFGHIJKLMN\x83";
  ASSERT_TRUE(WriteBytes(folder + "LEAD.HED", IndexBytes(dataName, {{"A.TXT", 0}, {"", 1}})));

  Program program;
  ASSERT_TRUE(program.Start(ProgramUnderTest(),
                            Quoted(folder + "LEAD.HED") + " " + Quoted(work.Sub("out")),
                            work.Path()));
  HWND box = WaitForWindow(program.Id(), Dialog("Error"));
  ASSERT_NE(box, nullptr) << DescribeWindows(program.Id());
  ExpectBox(program, box, nullptr, "ファイル" + folder + "ABCDEFGHIJKLMN?" + kOpenRead + kEnds,
            kFatalBox);
  Press(box, IDOK);
  EXPECT_EQ(program.ExitCode(), 3u);
}

}  // namespace
