// The user's road through the real Zarvetto.exe: Extract, the index dialog,
// the output dialog, then the completion box, the not-found question, the
// fatal box or the format box, and the end of the process.
#include <gtest/gtest.h>

#include <algorithm>

#include "BoxCheck.h"
#include "TestFiles.h"
#include "WindowDriver.h"
#include "ZarvettoSession.h"

using namespace e2e;

namespace {

const char kIndexFilter[] = "入力データ(*.HED)";
const char kOutputFilter[] = "出力データ(*.*)";
const char kNotFoundText[] = "ファイルが見つかりません\n中止しますか?";
const char kNotFoundCaption[] = "ファイルが見つかりません";
const char kKeep[] = "an unrelated file, left as it is";

std::string EveryByte() {
  std::string bytes;
  for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
  return bytes;
}

// The files that an archive's entries become, later entries of one name
// replacing earlier ones.
std::vector<std::pair<std::string, std::string>> Outputs(const Archive& archive) {
  std::vector<std::pair<std::string, std::string>> files;
  for (const auto& entry : archive.entries) {
    auto same = std::find_if(files.begin(), files.end(),
                             [&](const auto& f) { return f.first == entry.first; });
    if (same != files.end())
      same->second = entry.second;
    else
      files.push_back(entry);
  }
  return files;
}

void ExpectExtracted(const std::string& folder, const Archive& archive,
                     const std::string& keptFile) {
  std::vector<std::string> names{keptFile};
  for (const auto& file : Outputs(archive)) {
    names.push_back(file.first);
    EXPECT_EQ(ReadBytes(folder + file.first), file.second) << file.first;
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(FilesIn(folder), names);
  EXPECT_EQ(ReadBytes(folder + keptFile), kKeep) << "the file named in the output choice";
}

struct RoadCase {
  const char* name;
  const char* archiveFolder;
  const char* indexName;
  Archive archive;
  const char* outputFolders[2];
  const char* keptFile;  // the file named in the output choice
};

// 表 and ソ end in the byte 0x5C, which must never be taken for a backslash.
const RoadCase kRoads[] = {
    {"Ascii",
     "arc",
     "SET1.HED",
     {"PACK.DAT",
      {{"TITLE.BMP", std::string(300, 'T')},
       {"OPEN.WAV", EveryByte()},
       {"EMPTY.TXT", ""},
       {"TITLE.BMP", "the later entry of one name wins"}}},
     {"out", "again"},
     "readme.txt"},
    {"ShiftJis",
     "データ表",
     "表.HED",
     {"ソ.DAT",
      {{"表示.TXT", "\x95\x5c\r\n\\"}, {"ソフト.BIN", EveryByte()}, {"1234567890ABCDEF", "16"}}},
     {"出力表", "出力ソ"},
     "既存ソ.txt"},
};

class WholeRoad : public testing::TestWithParam<RoadCase> {};

TEST_P(WholeRoad, ExtractsEveryEntryThenExitsWithCode0) {
  const RoadCase& c = GetParam();
  TempFolder work("road");
  const std::string archiveFolder = work.Sub(c.archiveFolder);
  const std::string indexPath = archiveFolder + c.indexName;
  const std::string dataPath = archiveFolder + c.archive.dataName;
  ASSERT_TRUE(WriteBytes(indexPath, c.archive.Index()));
  ASSERT_TRUE(WriteBytes(dataPath, c.archive.Data()));

  ZarvettoSession z;
  ASSERT_TRUE(z.Start(work.Path())) << z.Windows();
  HWND main = z.Main();
  std::vector<Control> buttons = Controls(main);
  ASSERT_EQ(buttons.size(), 2u);
  EXPECT_EQ(buttons[0].id, IDOK);
  EXPECT_EQ(buttons[0].text, "　終了(&X)　");
  EXPECT_EQ(buttons[1].id, kExtractButton);
  EXPECT_EQ(buttons[1].text, "　展開(&E)　");

  // Twice: a second click starts again from the initial texts.
  for (const char* outputName : c.outputFolders) {
    SCOPED_TRACE(outputName);
    const std::string output = work.Sub(outputName);
    ASSERT_TRUE(WriteBytes(output + c.keptFile, kKeep));

    z.ClickExtract();
    HWND index = z.WaitOwned(kIndexTitle);
    ASSERT_NE(index, nullptr) << z.Windows();
    ExpectOpenDialog(index, main, kIndexFilter, "*.HED");
    ChooseFile(index, indexPath);

    HWND out = z.WaitOwned(kOutputTitle);
    ASSERT_NE(out, nullptr) << z.Windows();
    ExpectOpenDialog(out, main, kOutputFilter, "*.*");
    ChooseFile(out, output + c.keptFile);

    HWND done = z.WaitOwned(kDoneText);
    ASSERT_NE(done, nullptr) << z.Windows();
    ExpectBox(z.Process(), done, main, kDoneText, kReportBox);
    ExpectExtracted(output, c.archive, c.keptFile);
    Press(done, IDOK);
    EXPECT_TRUE(WaitUntilGone(done));
  }
  EXPECT_EQ(ReadBytes(indexPath), c.archive.Index());
  EXPECT_EQ(ReadBytes(dataPath), c.archive.Data());
  EXPECT_TRUE(z.Process().Running());
  EXPECT_EQ(z.Exit(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Archives, WholeRoad, testing::ValuesIn(kRoads),
                         [](const testing::TestParamInfo<RoadCase>& info) {
                           return std::string(info.param.name);
                         });

std::string WithSlashes(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

// Paths typed with slashes, wholly or after the start folder: the dialogs
// return them as typed and the search takes them as they are.
struct SlashCase {
  const char* name;
  bool slashesThroughout;
  const char* outputFolder;  // below the start folder
};

const SlashCase kSlashes[] = {
    {"Throughout", true, "out"},
    {"AfterTheStartFolder", false, "r4/out"},
};

class TypedSlashes : public testing::TestWithParam<SlashCase> {};

// The start folder holds another archive of the same name, which a choice cut
// at its last backslash only would find instead.
TEST_P(TypedSlashes, ReadTheChosenArchiveIntoTheChosenFolder) {
  const SlashCase& c = GetParam();
  ForgetOpenDialogFolders();
  TempFolder work("slash");
  const Archive other{"OTHER.DAT", {{"OTHER.TXT", "from the start folder"}}};
  ASSERT_TRUE(WriteBytes(work.Path() + "SAMPLE.HED", other.Index()));
  ASSERT_TRUE(WriteBytes(work.Path() + other.dataName, other.Data()));
  const Archive chosen{"PACK.DAT", {{"ONE.TXT", "one"}, {"TWO.BIN", EveryByte()}}};
  const std::string arc = work.Sub("arc");
  ASSERT_TRUE(WriteBytes(arc + "SAMPLE.HED", chosen.Index()));
  ASSERT_TRUE(WriteBytes(arc + chosen.dataName, chosen.Data()));
  work.Sub("r4");
  const std::string output = work.Sub(c.outputFolder);
  ASSERT_TRUE(WriteBytes(output + "keep.txt", kKeep));
  const std::vector<std::string> startFiles = FilesIn(work.Path());

  const std::string start = c.slashesThroughout ? WithSlashes(work.Path()) : work.Path();
  ZarvettoSession z;
  ASSERT_TRUE(z.Start(work.Path())) << z.Windows();
  z.ClickExtract();
  HWND index = z.WaitOwned(kIndexTitle);
  ASSERT_NE(index, nullptr) << z.Windows();
  ChooseFile(index, start + "arc/SAMPLE.HED");
  HWND out = z.WaitOwned(kOutputTitle);
  ASSERT_NE(out, nullptr) << z.Windows();
  ChooseFile(out, start + c.outputFolder + "/keep.txt");

  HWND done = z.WaitOwned(kDoneText);
  ASSERT_NE(done, nullptr) << z.Windows();
  ExpectExtracted(output, chosen, "keep.txt");
  EXPECT_EQ(FilesIn(work.Path()), startFiles) << "nothing lands in the start folder";
  Press(done, IDOK);
  EXPECT_EQ(z.Exit(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Choices, TypedSlashes, testing::ValuesIn(kSlashes),
                         [](const testing::TestParamInfo<SlashCase>& info) {
                           return std::string(info.param.name);
                         });

// With both dialogs cancelled the index is searched for, the data file looked
// for and the entries written in the folder the program started in.
TEST(CurrentFolder, CancelledDialogsUseTheStartingFolder) {
  ForgetOpenDialogFolders();
  TempFolder work("cwd");
  const Archive archive{"PACK.DAT", {{"ONE.TXT", "one"}, {"TWO.BIN", EveryByte()}}};
  ASSERT_TRUE(WriteBytes(work.Path() + "SET1.HED", archive.Index()));
  ASSERT_TRUE(WriteBytes(work.Path() + "PACK.DAT", archive.Data()));
  ASSERT_TRUE(WriteBytes(work.Path() + "keep.txt", kKeep));

  ZarvettoSession z;
  ASSERT_TRUE(z.Start(work.Path())) << z.Windows();
  z.ClickExtract();
  HWND index = z.WaitOwned(kIndexTitle);
  ASSERT_NE(index, nullptr) << z.Windows();
  Press(index, IDCANCEL);
  HWND out = z.WaitOwned(kOutputTitle);
  ASSERT_NE(out, nullptr) << z.Windows();
  Press(out, IDCANCEL);

  HWND done = z.WaitOwned(kDoneText);
  ASSERT_NE(done, nullptr) << z.Windows();
  EXPECT_EQ(ReadBytes(work.Path() + "ONE.TXT"), "one");
  EXPECT_EQ(ReadBytes(work.Path() + "TWO.BIN"), EveryByte());
  EXPECT_EQ(FilesIn(work.Path()),
            (std::vector<std::string>{"ONE.TXT", "PACK.DAT", "SET1.HED", "TWO.BIN", "keep.txt"}));
  Press(done, IDOK);
  EXPECT_EQ(z.Exit(), 0u);
}

// The index dialog lists the index files only, and takes a name typed
// without an extension as one of them.
TEST(IndexDialog, ListsOnlyIndexFilesAndOpensATypedNameAsHED) {
  ForgetOpenDialogFolders();
  TempFolder work("hed");
  const Archive archive{"PACK.DAT", {{"ONE.TXT", "one"}}};
  ASSERT_TRUE(WriteBytes(work.Path() + "SAMPLE.HED", archive.Index()));
  ASSERT_TRUE(WriteBytes(work.Path() + "PACK.DAT", archive.Data()));
  ASSERT_TRUE(WriteBytes(work.Path() + "keep.txt", kKeep));
  const std::string output = work.Sub("out");

  ZarvettoSession z;
  ASSERT_TRUE(z.Start(work.Path())) << z.Windows();
  z.ClickExtract();
  HWND index = z.WaitOwned(kIndexTitle);
  ASSERT_NE(index, nullptr) << z.Windows();
  EXPECT_EQ(WaitForFileList(z, index), (std::vector<std::string>{"SAMPLE.HED", "out"}));
  ChooseFile(index, "SAMPLE");

  HWND next = z.WaitOwned(AnyDialog().Except(index));
  ASSERT_NE(next, nullptr) << z.Windows();
  ASSERT_EQ(WindowText(next), kOutputTitle) << "SAMPLE is found as SAMPLE.HED";
  ChooseFile(next, output + "keep.txt");
  HWND done = z.WaitOwned(kDoneText);
  ASSERT_NE(done, nullptr) << z.Windows();
  EXPECT_EQ(FilesIn(output), std::vector<std::string>{"ONE.TXT"});
  Press(done, IDOK);
  EXPECT_EQ(z.Exit(), 0u);
}

// Nothing matches "*.HED" in the starting folder: the question comes back
// after every No (the button or Enter, the default) until Yes ends the process.
TEST(NotFound, AsksAgainAfterNoAndEndsWithCode1OnYes) {
  ForgetOpenDialogFolders();
  TempFolder work("notfound");
  ZarvettoSession z;
  ASSERT_TRUE(z.Start(work.Path())) << z.Windows();
  z.ClickExtract();

  // Each round: the index dialog with its initial text, Cancel, the question.
  auto askAfterCancel = [&]() -> HWND {
    HWND index = z.WaitOwned(kIndexTitle);
    if (index == nullptr) return nullptr;
    EXPECT_EQ(WaitForControlText(GetDlgItem(index, kOpenFileName), "*.HED"), "*.HED");
    Press(index, IDCANCEL);
    EXPECT_TRUE(WaitUntilGone(index));
    return z.WaitOwned(kNotFoundCaption);
  };

  HWND question = askAfterCancel();
  ASSERT_NE(question, nullptr) << z.Windows();
  ExpectBox(z.Process(), question, z.Main(), kNotFoundText, kQuestionBox);
  const Control no = ControlById(question, IDNO);
  EXPECT_EQ(no.style & BS_TYPEMASK, static_cast<DWORD>(BS_DEFPUSHBUTTON)) << "No is the default";
  EXPECT_EQ(ControlById(question, IDYES).style & BS_TYPEMASK, static_cast<DWORD>(BS_PUSHBUTTON));
  EXPECT_EQ(FocusOn(question), no.window);
  Press(question, IDNO);
  ASSERT_TRUE(WaitUntilGone(question));

  question = askAfterCancel();
  ASSERT_NE(question, nullptr) << z.Windows();
  PostKey(question, VK_RETURN);
  ASSERT_TRUE(WaitUntilGone(question));

  question = askAfterCancel();
  ASSERT_NE(question, nullptr) << z.Windows();
  EXPECT_TRUE(z.Process().Running());
  Press(question, IDYES);
  EXPECT_EQ(z.Process().ExitCode(), 1u);
}

// A file that cannot be opened ends the program through the Error box, owned
// by the main dialog, with exit code 3.
struct ProgramFatalCase {
  const char* name;
  const char* typedIndex;  // what the user types in the index dialog
  bool lockIndex;          // another handle holds the index file
  bool writeData;
  const char* typedOutput;  // below the work folder
  const char* failedPath;   // below the work folder
  const char* failure;
};

const ProgramFatalCase kProgramFatal[] = {
    // The box names the file that the search found, not the text typed.
    {"IndexHeldOpen", "arc\\set1.hed", true, true, "out\\x.txt", "arc\\SET1.HED",
     "を読み込みモードで開けません"},
    {"MissingData", "arc\\SET1.HED", false, false, "out\\x.txt", "arc\\PACK.DAT",
     "を読み込みモードで開けません"},
    {"MissingOutputFolder", "arc\\SET1.HED", false, true, "nowhere\\x.txt", "nowhere\\A.TXT",
     "を開けません"},
};

class ProgramFatal : public testing::TestWithParam<ProgramFatalCase> {};

TEST_P(ProgramFatal, ShowsTheErrorBoxAndEndsWithCode3) {
  const ProgramFatalCase& c = GetParam();
  TempFolder work("fatal");
  work.Sub("arc");
  work.Sub("out");
  const Archive archive{"PACK.DAT", {{"A.TXT", "alpha"}, {"B.TXT", "beta"}}};
  const std::string indexPath = work.Path() + "arc\\SET1.HED";
  ASSERT_TRUE(WriteBytes(indexPath, archive.Index()));
  if (c.writeData) {
    ASSERT_TRUE(WriteBytes(work.Path() + "arc\\PACK.DAT", archive.Data()));
  }
  HANDLE held = INVALID_HANDLE_VALUE;
  if (c.lockIndex) {
    held = CreateFileA(indexPath.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
  }

  ZarvettoSession z;
  ASSERT_TRUE(z.Start(work.Path())) << z.Windows();
  z.ClickExtract();
  HWND index = z.WaitOwned(kIndexTitle);
  ASSERT_NE(index, nullptr) << z.Windows();
  ChooseFile(index, work.Path() + c.typedIndex);
  HWND out = z.WaitOwned(kOutputTitle);
  ASSERT_NE(out, nullptr) << z.Windows();
  ChooseFile(out, work.Path() + c.typedOutput);

  HWND box = z.WaitOwned("Error");
  ASSERT_NE(box, nullptr) << z.Windows();
  ExpectBox(z.Process(), box, z.Main(),
            std::string("ファイル") + work.Path() + c.failedPath + c.failure + "\n終了します",
            kFatalBox);
  EXPECT_TRUE(z.Process().Running());
  Press(box, IDOK);
  EXPECT_EQ(z.Process().ExitCode(), 3u);
  if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
}

INSTANTIATE_TEST_SUITE_P(Files, ProgramFatal, testing::ValuesIn(kProgramFatal),
                         [](const testing::TestParamInfo<ProgramFatalCase>& info) {
                           return std::string(info.param.name);
                         });

// Start offsets that decrease: nothing is written, the format box says so and
// the program goes on.
TEST(FormatDiffers, ShowsTheFormatBoxAndWritesNothing) {
  TempFolder work("format");
  const std::string output = work.Sub("out");
  ASSERT_TRUE(WriteBytes(output + "keep.txt", kKeep));
  ASSERT_TRUE(WriteBytes(work.Path() + "SET1.HED",
                         IndexBytes("PACK.DAT", {{"A.TXT", 0}, {"B.TXT", 10}, {"", 5}})));
  ASSERT_TRUE(WriteBytes(work.Path() + "PACK.DAT", std::string(20, 'x')));

  ZarvettoSession z;
  ASSERT_TRUE(z.Start(work.Path())) << z.Windows();
  z.ClickExtract();
  HWND index = z.WaitOwned(kIndexTitle);
  ASSERT_NE(index, nullptr) << z.Windows();
  ChooseFile(index, work.Path() + "SET1.HED");
  HWND out = z.WaitOwned(kOutputTitle);
  ASSERT_NE(out, nullptr) << z.Windows();
  ChooseFile(out, output + "keep.txt");

  HWND box = z.WaitOwned("ファイル形式が違います");
  ASSERT_NE(box, nullptr) << z.Windows();
  ExpectBox(z.Process(), box, z.Main(), "ファイル形式が違います。解凍できません。", kReportBox);
  EXPECT_EQ(FilesIn(output), std::vector<std::string>{"keep.txt"});
  Press(box, IDOK);
  EXPECT_TRUE(WaitUntilGone(box));
  EXPECT_TRUE(z.Process().Running());
  EXPECT_EQ(z.Exit(), 0u);
}

// Two clicks, two workers: each has its own dialogs, its own choices and its
// own run, answered here in crossed order.
TEST(TwoWorkers, RunSideBySideWithTheirOwnDialogs) {
  TempFolder work("two");
  const Archive first{"ONE.DAT", {{"FIRST.TXT", "first"}, {"SHARED.TXT", "from the first"}}};
  const Archive second{"TWO.DAT", {{"SECOND.BIN", EveryByte()}, {"SHARED.TXT", "second"}}};
  const std::string arc1 = work.Sub("arc1"), arc2 = work.Sub("arc2");
  const std::string out1 = work.Sub("out1"), out2 = work.Sub("out2");
  for (const auto& [folder, archive] : {std::pair{arc1, first}, std::pair{arc2, second}}) {
    ASSERT_TRUE(WriteBytes(folder + "SET.HED", archive.Index()));
    ASSERT_TRUE(WriteBytes(folder + archive.dataName, archive.Data()));
  }
  ASSERT_TRUE(WriteBytes(out1 + "keep.txt", kKeep));
  ASSERT_TRUE(WriteBytes(out2 + "keep.txt", kKeep));

  ZarvettoSession z;
  ASSERT_TRUE(z.Start(work.Path())) << z.Windows();
  z.ClickExtract();
  HWND index1 = z.WaitOwned(kIndexTitle);
  ASSERT_NE(index1, nullptr) << z.Windows();
  z.ClickExtract();
  HWND index2 = z.WaitOwned(Dialog(kIndexTitle).Except(index1));
  ASSERT_NE(index2, nullptr) << z.Windows();
  EXPECT_EQ(WaitForControlText(GetDlgItem(index2, kOpenFileName), "*.HED"), "*.HED");

  ChooseFile(index2, arc2 + "SET.HED");
  HWND output2 = z.WaitOwned(kOutputTitle);
  ASSERT_NE(output2, nullptr) << z.Windows();
  ChooseFile(index1, arc1 + "SET.HED");
  HWND output1 = z.WaitOwned(Dialog(kOutputTitle).Except(output2));
  ASSERT_NE(output1, nullptr) << z.Windows();

  ChooseFile(output2, out2 + "keep.txt");
  HWND done2 = z.WaitOwned(kDoneText);
  ASSERT_NE(done2, nullptr) << z.Windows();
  ExpectExtracted(out2, second, "keep.txt");
  EXPECT_TRUE(IsWindowVisible(output1)) << "the first worker still waits for its choice";

  ChooseFile(output1, out1 + "keep.txt");
  HWND done1 = z.WaitOwned(Dialog(kDoneText).Except(done2));
  ASSERT_NE(done1, nullptr) << z.Windows();
  ExpectExtracted(out1, first, "keep.txt");

  Press(done1, IDOK);
  Press(done2, IDOK);
  EXPECT_TRUE(WaitUntilGone(done1));
  EXPECT_TRUE(WaitUntilGone(done2));
  EXPECT_EQ(z.Exit(), 0u);
}

}  // namespace
