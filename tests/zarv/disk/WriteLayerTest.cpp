// The write layer on both builds, with the disk's calls made to fail one at a
// time through the table it goes through: every file it writes is whole or
// absent, and an archive it replaces stays as it was.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "ArchiveWriter.h"
#include "ByteString.h"
#include "OutputFolder.h"
#include "Paths.h"
#include "PendingFile.h"
#include "TestFolder.h"

namespace zarv {

namespace {

namespace fs = std::filesystem;

// The calls that fail while it lives: a rename or link to a path ending in
// the given name, a write, a flush.
struct Failing {
  // Compared by EndsWith with the end of the target path; left empty, it makes no rename fail.
  std::string renameTo;
  // The tests fill these members by position, and a member left out stays false: {"NEW.HED", true}
  // refuses the rename to NEW.HED and the links, while writes and flushes still work.
  bool link = false;
  bool write = false;
  bool flush = false;
};
// The replacement calls in Faults capture nothing, so they read from here what is to fail.
Failing failing;
// A copy of the table, taken before a Faults object changes it. The replacements pass on to it
// what is not to fail; going through platform::Disk() there would call the replacement again
// without end.
const platform::DiskCalls SYSTEM = platform::Disk();
const platform::ErrorCode INJECTED = 5;  // EIO, ERROR_ACCESS_DENIED

bool EndsWith(const std::string& path, const std::string& name) {
  // An empty name has to be ruled out first, since every path ends in it. The length test keeps
  // the subtraction from wrapping around for a path shorter than the name. For "new/NEW.HED" and
  // "NEW.HED" the comparison starts at 11 - 7 = 4.
  return !name.empty() && path.size() >= name.size() &&
         path.compare(path.size() - name.size(), name.size(), name) == 0;
}

// Changes the one table the write layer goes through, so it must be alive while the calls under
// test run. Two at once do not add up: the second replaces what the first set, and whichever goes
// first ends the faults of both.
class Faults {
 public:
  explicit Faults(Failing given) {
    failing = std::move(given);
    platform::DiskCalls& calls = platform::Disk();
    calls.renameOver = [](const std::string& from, const std::string& to) {
      // A refused rename returns before the system is asked, so both paths stay as they were.
      return EndsWith(to, failing.renameTo) ? INJECTED : SYSTEM.renameOver(from, to);
    };
    calls.linkFile = [](const std::string& from, const std::string& to) {
      return failing.link ? INJECTED : SYSTEM.linkFile(from, to);
    };
    calls.write = [](platform::File file, const void* bytes, std::size_t count) {
      return failing.write ? INJECTED : SYSTEM.write(file, bytes, count);
    };
    calls.flush = [](platform::File file) { return failing.flush ? INJECTED : SYSTEM.flush(file); };
  }
  ~Faults() {
    // The whole table is put back, so a test that ends early at an ASSERT leaves no fault behind
    // for the next one.
    platform::Disk() = SYSTEM;
    failing = Failing();
  }
};

// Lists one level, subfolders included, so a temporary file left behind shows up as an extra name.
// A folder that does not exist throws.
std::vector<std::string> NamesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(fs::u8path(folder))) {
    names.push_back(entry.path().filename().u8string());
  }
  // The order of a directory iterator is unspecified; sorted, the names can be compared with a
  // fixed list.
  std::sort(names.begin(), names.end());
  return names;
}

TEST(PendingFile, IsRemovedWhenItGoesUnlessCommitted) {
  TestFolder folder("pending");
  const std::string kept = "kept";
  std::uint32_t counter = 0;
  {
    // This one gets a byte but no commit, the other is committed empty. Both exist side by side
    // until the block ends, and then only the committed name may be left.
    PendingFile lost;
    ASSERT_EQ(platform::DONE, lost.CreateTemporary(folder.Path(), &counter));
    EXPECT_EQ(platform::DONE, platform::Disk().write(lost.Handle(), "x", 1));
    PendingFile placed;
    ASSERT_EQ(platform::DONE, placed.CreateTemporary(folder.Path(), &counter));
    EXPECT_EQ(2u, NamesIn(folder.Path()).size());
    EXPECT_EQ(platform::DONE, placed.CommitAs(folder / kept));
  }
  EXPECT_EQ(std::vector<std::string>{kept}, NamesIn(folder.Path()));

  // Made after the first commit, which had to succeed. From here on a rename to "kept" is refused.
  const Faults faults({kept});
  {
    PendingFile refused;
    ASSERT_EQ(platform::DONE, refused.CreateTemporary(folder.Path(), &counter));
    // CommitAs has to hand back the code of the refused rename. The file "kept" found afterwards
    // is the one from the first commit, and the refused temporary file is gone.
    EXPECT_EQ(INJECTED, refused.CommitAs(folder / kept));
  }
  EXPECT_EQ(std::vector<std::string>{kept}, NamesIn(folder.Path()));
}

// Builds the callback that OutputFolder::Write calls for the content. It holds its own copy of the
// bytes, so it does not depend on the caller's string, and it writes through the table so that an
// injected fault reaches it.
Filler Bytes(const std::string& bytes) {
  return [bytes](platform::File file, std::string* reason) {
    const platform::ErrorCode error = platform::Disk().write(file, bytes.data(), bytes.size());
    if (error == platform::DONE) return FillResult::Done;
    *reason = platform::DescribeError(error);
    return FillResult::WriteFailed;
  };
}

WriteOutcome WriteBytes(OutputFolder* output, const std::string& name, const std::string& bytes) {
  return output->Write(name, bytes.size(), Bytes(bytes));
}

TEST(OutputFolder, LeavesNoIncompleteFileOnAFailedWriteOrAnException) {
  TestFolder folder("output");
  folder.Write("old", "old bytes");
  {
    const Faults faults({"", false, true});
    OutputFolder output(folder.Path());
    EXPECT_EQ(FillResult::WriteFailed, WriteBytes(&output, "new", "new bytes").result);
    EXPECT_EQ(FillResult::WriteFailed, WriteBytes(&output, "old", "new bytes").result);
  }
  // The earlier "old" is gone too: a failed rewrite leaves neither the old bytes nor a part of the
  // new ones under that name.
  EXPECT_EQ(std::vector<std::string>{}, NamesIn(folder.Path()));

  // The faults ended with the block above, so writes reach the disk again.
  OutputFolder output(folder.Path());
  EXPECT_THROW(output.Write("thrown", 1,
                            [](platform::File file, std::string*) -> FillResult {
                              // One byte is on the disk before the exception, so there is an
                              // incomplete file to remove.
                              platform::Disk().write(file, "x", 1);
                              throw std::runtime_error("no memory");
                            }),
               std::runtime_error);
  EXPECT_EQ(std::vector<std::string>{}, NamesIn(folder.Path()));
  // The same object must still work after an exception has passed through it.
  EXPECT_EQ(FillResult::Done, WriteBytes(&output, "whole", "whole").result);
  EXPECT_EQ("whole", ReadWhole(folder / "whole"));
}

TEST(OutputFolder, NeverChangesASparedFileUnderAnyOfItsNames) {
  TestFolder folder("spared");
  folder.Write("own", "the archive's bytes");
  platform::FileId id;
  ASSERT_EQ(platform::DONE, platform::IdentityOfPath(folder / "own", true, &id));
  OutputFolder output(folder.Path());
  // The file is spared by its identity, not by a name, which is how it can be recognised under
  // another one.
  output.Spare({id});
  std::vector<std::string> found;
  ASSERT_EQ(platform::DONE,
            output.FindSpared({19}, [&](const std::string& name) { found.push_back(name); }));
  EXPECT_EQ(std::vector<std::string>{"own"}, found);
#ifndef _WIN32
  // The descriptor's identity comes with the look at its type here; on
  // Windows it would cost a call per file, and the look above stands for it.
  EXPECT_EQ(FillResult::WriteFailed, WriteBytes(&output, "own", "new").result);
  // Refusing must come before the file is touched. A failed write, by contrast, costs an existing
  // file its bytes, as the test above expects.
  EXPECT_EQ("the archive's bytes", ReadWhole(folder / "own"));
#endif
}

// A plan of one entry from src/ENTRY, and the index made of it.
struct OneEntry {
  explicit OneEntry(const TestFolder& folder) {
    fs::create_directory(fs::u8path(folder / "src"));
    folder.Write("src/ENTRY", "new bytes");
    plan.folder = folder / "src";
    PackedEntry entry;
    // The rest of the name field is zero, so the index made from it has no stray bytes.
    entry.nameField.fill(0);
    entry.nameField[0] = 'E';
    entry.file = plan.files.Add("ENTRY");
    // The length of "new bytes", written above; the two must change together.
    entry.size = 9;
    plan.entries.push_back(entry);
    dataField.fill(0);
    dataField[0] = 'D';
    // Made last, from the finished plan. A change to the plan after this would leave the index
    // describing the old one.
    index = IndexOf(plan, dataField);
  }
  PackPlan plan;
  DataNameField dataField;
  std::vector<std::uint8_t> index;
};

TEST(OutputFolder, RewritesOnlyAPlainFileAndReplacesAnythingElseWhole) {
  TestFolder folder("there");
  // Written over in place without being cut, this would read "new bytes, longer than the new".
  folder.Write("longer", "old bytes, longer than the new");
  folder.Write("shorter", "ol");
  folder.Write("kept", "kept");
  // Both names lead to one file, so writing in place through "hard" would change "kept" as well.
  // The check of "kept" after the loop would show that, and also a write that followed the
  // symbolic link.
  std::filesystem::create_hard_link(std::filesystem::u8path(folder / "kept"),
                                    std::filesystem::u8path(folder / "hard"));
  std::vector<std::string> names = {"longer", "shorter", "hard"};
#ifndef _WIN32
  // Opening a FIFO without a reader would wait for one; no link is followed.
  ASSERT_EQ(0, mkfifo((folder / "pipe").c_str(), 0600));
  std::filesystem::create_symlink("kept", std::filesystem::u8path(folder / "link"));
  names.insert(names.end(), {"pipe", "link"});
#endif
  OutputFolder output(folder.Path());
  for (const std::string& name : names) {
    EXPECT_EQ(FillResult::Done, WriteBytes(&output, name, "new").result) << name;
    // The pipe and the link must have become plain files, not merely have taken the bytes.
    EXPECT_EQ(platform::PathKind::File, platform::KindOf(folder / name)) << name;
    EXPECT_EQ("new", ReadWhole(folder / name)) << name;
  }
  EXPECT_EQ("kept", ReadWhole(folder / "kept"));
  EXPECT_FALSE(output.Removed());
}

TEST(ArchiveWriter, LeavesAnExistingArchiveAsItWasWhateverStepFails) {
  const struct {
    const char* what;
    Failing failing;
  } cases[] = {
      {"the index cannot take its place", {"NEW.HED"}},
      {"the index cannot take its place, on a volume without links", {"NEW.HED", true}},
      {"the data file cannot take its place", {"NEW.DAT"}},
      {"a write fails", {"", false, true}},
      {"a flush fails", {"", false, false, true}},
  };
  // Each case gets a fresh folder, so what one failure leaves behind cannot hide or cause another.
  for (const auto& c : cases) {
    TestFolder folder("writer");
    const OneEntry one(folder);
    fs::create_directory(fs::u8path(folder / "new"));
    folder.Write("new/NEW.HED", "old index");
    folder.Write("new/NEW.DAT", "old data");
    {
      const Faults faults(c.failing);
      EXPECT_EQ(EXIT_ERROR, WriteArchive(one.plan, one.index,
                                         {folder / "new/NEW.HED", folder / "new/NEW.DAT"}, true))
          << c.what;
    }
    // The index holds offsets into the data file, so the two are only of use as a pair. If one has
    // taken its place and the other cannot, the first has to be undone as well.
    EXPECT_EQ("old index", ReadWhole(folder / "new/NEW.HED")) << c.what;
    EXPECT_EQ("old data", ReadWhole(folder / "new/NEW.DAT")) << c.what;
    // The exact list also rules out temporary files and set-aside copies of the old archive.
    EXPECT_EQ((std::vector<std::string>{"NEW.DAT", "NEW.HED"}), NamesIn(folder / "new")) << c.what;
    EXPECT_EQ(std::vector<std::string>{"ENTRY"}, NamesIn(folder / "src")) << c.what;
  }
}

TEST(ArchiveWriter, ReplacesBothFilesWithOrWithoutLinksAndLeavesNothingElse) {
  for (const bool links : {true, false}) {
    TestFolder folder("writer-done");
    const OneEntry one(folder);
    fs::create_directory(fs::u8path(folder / "new"));
    folder.Write("new/NEW.HED", "old index");
    folder.Write("new/NEW.DAT", "old data");
    // With links refused, the old files have to be replaced by some other way, and the result must
    // be the same.
    const Faults faults({"", !links});
    EXPECT_EQ(EXIT_OK, WriteArchive(one.plan, one.index,
                                    {folder / "new/NEW.HED", folder / "new/NEW.DAT"}, true));
    EXPECT_EQ(std::string(one.index.begin(), one.index.end()), ReadWhole(folder / "new/NEW.HED"));
    EXPECT_EQ("new bytes", ReadWhole(folder / "new/NEW.DAT"));
    EXPECT_EQ((std::vector<std::string>{"NEW.DAT", "NEW.HED"}), NamesIn(folder / "new"));
  }
}

TEST(ArchiveWriter, RemovesItsNewDataFileWhenTheIndexCannotFollow) {
  TestFolder folder("writer-new");
  const OneEntry one(folder);
  fs::create_directory(fs::u8path(folder / "new"));
  // There is no old archive here, so undoing means removing: a data file already in place must go
  // when its index is refused.
  const Faults faults({"NEW.HED"});
  EXPECT_EQ(EXIT_ERROR, WriteArchive(one.plan, one.index,
                                     {folder / "new/NEW.HED", folder / "new/NEW.DAT"}, true));
  EXPECT_EQ(std::vector<std::string>{}, NamesIn(folder / "new"));
}

}  // namespace

}  // namespace zarv
