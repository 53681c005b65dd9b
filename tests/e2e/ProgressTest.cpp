// The progress window of a run that writes for longer than a second: its
// caption, texts and controls, its counts, 中止 and the close box, and the
// completion box after it. Long runs write many new files into an empty
// folder, which takes Wine seconds.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <functional>

#include "BoxCheck.h"
#include "TestFiles.h"
#include "WindowDriver.h"
#include "ZarvettoSession.h"

using namespace e2e;

namespace {

const char kProgressCaption[] = "解凍中 ";  // then the index file's name
const char kStoppedText[] = "解凍を中止しました。";
const char kStoppedCaption[] = "解凍中止";
constexpr int kNameLine = 1001;
constexpr int kBar = 1002;
constexpr int kCountLine = 1003;

// Entries of distinct contents under names that sort in index order.
Archive ManyEntries(const std::string& dataName, int count) {
  Archive archive{dataName, {}};
  char name[16];
  for (int k = 0; k < count; ++k) {
    std::snprintf(name, sizeof name, "E%05d.BIN", k);
    const std::string filler(40 + k % 20, static_cast<char>('a' + k % 26));
    archive.entries.push_back({name, filler + name});
  }
  return archive;
}

std::vector<std::string> NamesOf(const Archive& archive, size_t count) {
  std::vector<std::string> names;
  for (size_t k = 0; k < count; ++k) names.push_back(archive.entries[k].first);
  return names;
}

// The entries written so far are the archive's first ones, each whole.
void ExpectWholeFirstEntries(const std::string& folder, const Archive& archive, size_t count) {
  EXPECT_EQ(FilesIn(folder), NamesOf(archive, count));
  for (size_t k = 0; k < count; ++k) {
    const auto& entry = archive.entries[k];
    ASSERT_EQ(ReadBytes(folder + entry.first), entry.second) << entry.first;
  }
}

// An archive in a folder of its own, and an empty output folder.
struct RunFiles {
  RunFiles(const TempFolder& work, const std::string& label, const std::string& indexName,
           int count)
      : indexName(indexName), archive(ManyEntries(label + ".DAT", count)) {
    const std::string arc = work.Sub("arc-" + label);
    indexPath = arc + indexName;
    output = work.Sub("out-" + label);
    EXPECT_TRUE(WriteBytes(indexPath, archive.Index()));
    EXPECT_TRUE(WriteBytes(arc + archive.dataName, archive.Data()));
  }
  bool Unchanged() const {
    const std::string arc = indexPath.substr(0, indexPath.size() - indexName.size());
    return ReadBytes(indexPath) == archive.Index() &&
           ReadBytes(arc + archive.dataName) == archive.Data();
  }

  std::string indexName;
  Archive archive;
  std::string indexPath;
  std::string output;
};

// Extract, then both choices; returns the tick count at which the output
// choice was made, or 0 when a dialog did not appear.
DWORD StartRun(ZarvettoSession& z, const RunFiles& run) {
  z.ClickExtract();
  HWND index = z.WaitOwned(kIndexTitle);
  if (index == nullptr) return 0;
  ChooseFile(index, run.indexPath);
  HWND out = z.WaitOwned(kOutputTitle);
  if (out == nullptr) return 0;
  const DWORD chosen = GetTickCount();
  ChooseFile(out, run.output + "x");
  EXPECT_TRUE(WaitUntilGone(out));
  return chosen;
}

Match ProgressOf(const RunFiles& run) { return Dialog(kProgressCaption + run.indexName); }

// The n of the "n / N" line, checking N; -1 when the line reads otherwise.
int EntriesShown(HWND progress, int count) {
  int written = -1, all = -1;
  const std::string line = WindowText(GetDlgItem(progress, kCountLine));
  if (std::sscanf(line.c_str(), "%d / %d", &written, &all) != 2 || all != count ||
      line != std::to_string(written) + " / " + std::to_string(all)) {
    ADD_FAILURE() << "count line: " << line;
    return -1;
  }
  return written;
}

int BarPosition(HWND progress) {
  return static_cast<int>(SendMessageA(GetDlgItem(progress, kBar), PBM_GETPOS, 0, 0));
}

void ExpectProgressWindow(HWND progress, HWND main, const RunFiles& run) {
  const std::vector<Control> controls = Controls(progress);
  ASSERT_EQ(controls.size(), 4u);
  const struct {
    int id;
    const char* className;
  } expected[] = {{kNameLine, "Static"},
                  {kBar, "msctls_progress32"},
                  {kCountLine, "Static"},
                  {IDCANCEL, "Button"}};
  for (size_t i = 0; i < controls.size(); ++i) {
    EXPECT_EQ(controls[i].id, expected[i].id) << i;
    EXPECT_EQ(controls[i].className, expected[i].className) << i;
  }
  EXPECT_EQ(controls[3].text, "中止");
  const std::vector<std::string> names = NamesOf(run.archive, run.archive.entries.size());
  EXPECT_NE(std::find(names.begin(), names.end(), controls[0].text), names.end())
      << "entry name line: " << controls[0].text;
  const int shown = EntriesShown(progress, static_cast<int>(names.size()));
  EXPECT_GE(shown, 0);
  EXPECT_LT(shown, static_cast<int>(names.size()));
  EXPECT_EQ(GetWindow(progress, GW_OWNER), main);
  EXPECT_TRUE(IsWindowEnabled(main)) << "the main dialog stays usable";
}

// Polls until the window shows more entries written than before; the last
// number shown.
int WaitForMoreEntries(HWND progress, int count, int before) {
  int shown = before;
  for (int i = 0; i < 250 && shown <= before; ++i) {
    Sleep(20);
    shown = EntriesShown(progress, count);
  }
  return shown;
}

// 中止, the close box and Esc each stop the run.
struct StopCase {
  const char* name;
  std::function<void(HWND)> stop;
};

const StopCase kStops[] = {
    {"AbortButton", [](HWND progress) { Press(progress, IDCANCEL); }},
    {"CloseBox", [](HWND progress) { PostMessageA(progress, WM_SYSCOMMAND, SC_CLOSE, 0); }},
    {"Escape", [](HWND progress) { PostKey(progress, VK_ESCAPE); }},
};

class Stopping : public testing::TestWithParam<StopCase> {};

TEST_P(Stopping, LeavesTheWholeEntriesShowsItsBoxAndTheProgramGoesOn) {
  TempFolder work("stop");
  const RunFiles run(work, "LONG", "LONG.HED", 6000);
  const int count = static_cast<int>(run.archive.entries.size());
  ZarvettoSession z;
  ASSERT_TRUE(z.Start(work.Path())) << z.Windows();
  const DWORD chosen = StartRun(z, run);
  ASSERT_NE(chosen, 0u) << z.Windows();

  HWND progress = z.WaitOwned(ProgressOf(run));
  const DWORD appeared = GetTickCount() - chosen;
  ASSERT_NE(progress, nullptr) << z.Windows();
  EXPECT_GE(appeared, 950u) << "after a second of writing";
  EXPECT_LE(appeared, 3000u) << "about a second";
  ExpectProgressWindow(progress, z.Main(), run);
  ExpectInReach(progress, z.Main());

  const int first = EntriesShown(progress, count);
  const int firstBar = BarPosition(progress);
  const int later = WaitForMoreEntries(progress, count, first);
  EXPECT_GT(later, first) << "the count advances";
  EXPECT_GT(BarPosition(progress), firstBar) << "the bar advances";
  DWORD_PTR ignored = 0;
  EXPECT_TRUE(SendMessageTimeoutA(progress, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 500, &ignored))
      << "the window answers within half a second while the run goes on";

  GetParam().stop(progress);
  HWND box = z.WaitOwned(kStoppedCaption);
  ASSERT_NE(box, nullptr) << z.Windows();
  EXPECT_FALSE(IsWindow(progress)) << "the window closes before the box";
  ExpectBox(z.Process(), box, z.Main(), kStoppedText, kReportBox);
  const size_t written = FilesIn(run.output).size();
  EXPECT_GE(written, static_cast<size_t>(later));
  EXPECT_LT(written, static_cast<size_t>(count)) << "stopped before the end";
  ExpectWholeFirstEntries(run.output, run.archive, written);
  EXPECT_TRUE(run.Unchanged());
  EXPECT_TRUE(WindowsOf(z.Id(), Dialog(kDoneText)).empty());
  Press(box, IDOK);
  EXPECT_TRUE(WaitUntilGone(box));

  // Extract works again, and the program still ends normally.
  const RunFiles small(work, "SMALL", "SMALL.HED", 3);
  ASSERT_NE(StartRun(z, small), 0u) << z.Windows();
  HWND done = z.WaitOwned(kDoneText);
  ASSERT_NE(done, nullptr) << z.Windows();
  ExpectWholeFirstEntries(small.output, small.archive, 3);
  Press(done, IDOK);
  EXPECT_TRUE(WaitUntilGone(done));
  EXPECT_TRUE(z.Process().Running());
  EXPECT_EQ(z.Exit(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Ways, Stopping, testing::ValuesIn(kStops),
                         [](const testing::TestParamInfo<StopCase>& info) {
                           return std::string(info.param.name);
                         });

// Waits for the completion box, watching for the run's progress window
// meanwhile; whether one was seen and whether it was still there when the box
// appeared.
struct Completion {
  HWND done = nullptr;
  bool progressSeen = false;
  bool progressAtTheBox = false;
};

Completion WaitForCompletion(ZarvettoSession& z, const RunFiles& run) {
  Completion c;
  const Match progress = ProgressOf(run).OwnedBy(z.Main());
  const Match done = Dialog(kDoneText).OwnedBy(z.Main());
  for (DWORD start = GetTickCount(); GetTickCount() - start < 60000;) {
    const bool shown = !WindowsOf(z.Id(), progress).empty();
    c.progressSeen = c.progressSeen || shown;
    const std::vector<HWND> boxes = WindowsOf(z.Id(), done);
    if (!boxes.empty()) {
      c.done = boxes[0];
      c.progressAtTheBox = !WindowsOf(z.Id(), progress).empty();
      return c;
    }
    Sleep(10);
  }
  return c;
}

struct CompletionCase {
  const char* name;
  int entries;
  bool showsProgress;
};

// A short run ends well within a second, a long one takes several.
const CompletionCase kCompletions[] = {
    {"Short", 300, false},
    {"Long", 2500, true},
};

class Completing : public testing::TestWithParam<CompletionCase> {};

TEST_P(Completing, ShowsTheCompletionBoxWithNoProgressWindowLeft) {
  const CompletionCase& c = GetParam();
  TempFolder work("complete");
  const RunFiles run(work, "RUN", "RUN.HED", c.entries);
  ZarvettoSession z;
  ASSERT_TRUE(z.Start(work.Path())) << z.Windows();
  ASSERT_NE(StartRun(z, run), 0u) << z.Windows();

  const Completion completion = WaitForCompletion(z, run);
  ASSERT_NE(completion.done, nullptr) << z.Windows();
  EXPECT_EQ(completion.progressSeen, c.showsProgress);
  EXPECT_FALSE(completion.progressAtTheBox) << "the window closes before the box";
  ExpectBox(z.Process(), completion.done, z.Main(), kDoneText, kReportBox);
  ExpectWholeFirstEntries(run.output, run.archive, run.archive.entries.size());
  Press(completion.done, IDOK);
  EXPECT_TRUE(WaitUntilGone(completion.done));
  EXPECT_EQ(z.Exit(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Runs, Completing, testing::ValuesIn(kCompletions),
                         [](const testing::TestParamInfo<CompletionCase>& info) {
                           return std::string(info.param.name);
                         });

// Two long runs at once: a window each, the second one clear of the first's caption;
// one stops, and the program ends while the other goes on.
TEST(TwoLongRuns, HaveAWindowEachWhereNeitherHidesTheOther) {
  TempFolder work("twolong");
  const RunFiles one(work, "ONE", "ONE.HED", 5000);
  const RunFiles two(work, "TWO", "TWO.HED", 5000);
  ZarvettoSession z;
  ASSERT_TRUE(z.Start(work.Path())) << z.Windows();
  ASSERT_NE(StartRun(z, one), 0u) << z.Windows();
  HWND first = z.WaitOwned(ProgressOf(one));
  ASSERT_NE(first, nullptr) << z.Windows();
  ASSERT_NE(StartRun(z, two), 0u) << z.Windows();
  HWND second = z.WaitOwned(ProgressOf(two));
  ASSERT_NE(second, nullptr) << z.Windows();

  ASSERT_TRUE(IsWindow(first)) << "the first run still goes on";
  ExpectProgressWindow(first, z.Main(), one);
  ExpectProgressWindow(second, z.Main(), two);
  ExpectInReach(first, z.Main());
  ExpectInReach(second, z.Main());
  ExpectCaptionUncovered(first, second);

  Press(second, IDCANCEL);
  HWND box = z.WaitOwned(kStoppedCaption);
  ASSERT_NE(box, nullptr) << z.Windows();
  EXPECT_TRUE(IsWindow(first)) << "stopping one run leaves the other";
  ExpectWholeFirstEntries(two.output, two.archive, FilesIn(two.output).size());
  Press(box, IDOK);
  EXPECT_TRUE(WaitUntilGone(box));

  // The program ends while the first run still shows its window.
  ASSERT_TRUE(IsWindow(first));
  EXPECT_EQ(z.Exit(), 0u);
}

}  // namespace
