#include "LongRun.h"

#include <gtest/gtest.h>

namespace e2e {

const char kBigEntry[] = "BIG.BIN";
const char kStoppedCaption[] = "解凍中止";

namespace {

constexpr uint32_t kBigSize = 0xF0000000u;
constexpr int kNameLine = 1001;

// Writes bytes at offset, leaving a hole before them where the file was shorter.
bool WriteAt(const std::string& path, uint32_t offset, const std::string& bytes) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  LONG high = 0;
  SetFilePointer(file, static_cast<LONG>(offset), &high, FILE_BEGIN);
  DWORD written = 0;
  const BOOL ok =
      WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
  return ok && written == bytes.size();
}

}  // namespace

LongRun::LongRun(const TempFolder& work, const std::string& label) : indexName(label + ".HED") {
  const std::string arc = work.Sub("arc-" + label);
  indexPath = arc + indexName;
  output = work.Sub("out-" + label);
  before = {{"A1.TXT", "first " + label}, {"A2.TXT", "second " + label}};
  after = {{"Z1.TXT", "after " + label}};

  const std::string dataName = label + ".DAT";
  std::vector<Record> records;
  std::string head;
  for (const auto& entry : before) {
    records.push_back({entry.first, static_cast<uint32_t>(head.size())});
    head += entry.second;
  }
  const uint32_t bigStart = static_cast<uint32_t>(head.size());
  records.push_back({kBigEntry, bigStart});
  std::string tail;
  for (const auto& entry : after) {
    records.push_back({entry.first, bigStart + kBigSize + static_cast<uint32_t>(tail.size())});
    tail += entry.second;
  }
  records.push_back({"", bigStart + kBigSize + static_cast<uint32_t>(tail.size())});
  EXPECT_TRUE(WriteBytes(indexPath, IndexBytes(dataName, records)));
  EXPECT_TRUE(WriteAt(arc + dataName, 0, head));
  EXPECT_TRUE(WriteAt(arc + dataName, bigStart + kBigSize, tail));
}

Brake::Brake(DWORD threadId)
    : thread_(OpenThread(THREAD_SUSPEND_RESUME, FALSE, threadId)), loop_([this] {
        while (thread_ != nullptr && !released_.load()) {
          SuspendThread(thread_);
          Sleep(9);
          ResumeThread(thread_);
          Sleep(1);
        }
      }) {}

Brake::~Brake() {
  released_.store(true);
  loop_.join();
  if (thread_ != nullptr) CloseHandle(thread_);
}

DWORD ChooseRun(ZarvettoSession& z, const std::string& indexPath, const std::string& output) {
  z.ClickExtract();
  HWND index = z.WaitOwned(kIndexTitle);
  if (index == nullptr) return 0;
  ChooseFile(index, indexPath);
  HWND out = z.WaitOwned(kOutputTitle);
  if (out == nullptr) return 0;
  const DWORD worker = GetWindowThreadProcessId(out, nullptr);
  ChooseFile(out, output + "x");
  return WaitUntilGone(out) ? worker : 0;
}

Match ProgressOf(const std::string& indexName) { return Dialog("解凍中 " + indexName); }

HWND StartLongRun(ZarvettoSession& z, LongRun& run) {
  const DWORD worker = ChooseRun(z, run.indexPath, run.output);
  if (worker == 0) return nullptr;
  run.brake = std::make_unique<Brake>(worker);
  HWND progress = z.WaitOwned(ProgressOf(run.indexName));
  if (progress == nullptr) return nullptr;
  // The name line follows within a refresh.
  EXPECT_EQ(WaitForControlText(GetDlgItem(progress, kNameLine), kBigEntry, 2000), kBigEntry)
      << "the run writes the big entry";
  return progress;
}

bool WritesTheBigEntry(HWND progress) {
  return IsWindow(progress) && ControlText(GetDlgItem(progress, kNameLine)) == kBigEntry;
}

void ExpectStoppedInTheBigEntry(const LongRun& run) {
  std::vector<std::string> names;
  for (const auto& entry : run.before) names.push_back(entry.first);
  EXPECT_EQ(FilesIn(run.output), names) << run.output;
  for (const auto& entry : run.before) {
    EXPECT_EQ(ReadBytes(run.output + entry.first), entry.second) << entry.first;
  }
}

}  // namespace e2e
