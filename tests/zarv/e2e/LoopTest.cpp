// The loop people use zarv for, on both builds: extract, edit some files,
// extract some again, pack. The folder stays packable however often and
// however partly it was extracted into, and the archive packed holds exactly
// the edits.
#include <gtest/gtest.h>

#include <filesystem>

#include "ArchiveCase.h"

namespace {

namespace fs = std::filesystem;
using Args = std::vector<std::string>;

// Checks that the folder D, after full, partial and repeated extracts and edits by hand, still
// packs into exactly the expected bytes. Extract unpacks A.HED into D, and Pack turns D into
// new/A.HED and new/PACK.DAT, which are compared with an archive built in memory. Pack reads what
// earlier Extract calls left in D, so those must come first; its output goes to new/ so that the
// archive being extracted stays as it was.
const std::string TABLE = "\x95\x5C";  // 表

ArchiveBytes Original() {
  return PackArchive({{"TITLE.BMP", "bmp"}, {"OPEN.WAV", "wave"}, {TABLE + ".TXT", "text"}});
}

// The extra arguments come last and may be patterns, options or both; with none of them, all
// entries are extracted.
Outcome Extract(const ArchiveFolder& folder, Args more) {
  Args args = {"extract", "A.HED", "-o", "D", "-q"};
  args.insert(args.end(), more.begin(), more.end());
  return folder.Run(args);
}

Outcome Pack(const ArchiveFolder& folder) {
  fs::create_directories(folder / "new");
  return folder.Run({"pack", "D", "-o", "new/A.HED", "-q"});
}

TEST(Loop, ExtractAllEditOneReExtractAnotherAndPackGivesExactlyThatEdit) {
  // The new wave is 10 bytes instead of 4, so the entry after it starts 6 bytes later: the index
  // must change along with the data.
  const ArchiveBytes edited =
      PackArchive({{"TITLE.BMP", "bmp"}, {"OPEN.WAV", "a new wave"}, {TABLE + ".TXT", "text"}});
  for (Build build : Builds()) {
    ArchiveFolder folder("loop", build, Original());
    ASSERT_EQ(0, Extract(folder, {}).status) << BuildName(build);
    folder.Folder().Write("D/OPEN.WAV", "a new wave");
    folder.Folder().Write("D/TITLE.BMP", "spoilt by mistake");
    // Selecting only TITLE.BMP must restore the spoilt file and leave the edited OPEN.WAV alone,
    // and pack must still take all three files afterwards.
    const Outcome again = Extract(folder, {"TITLE.BMP"});
    ASSERT_EQ(0, again.status) << BuildName(build) << again.err;
    const Outcome pack = Pack(folder);
    EXPECT_EQ(0, pack.status) << BuildName(build) << pack.err;
    EXPECT_EQ(edited.index, ReadWhole(folder / "new/A.HED")) << BuildName(build);
    EXPECT_EQ(edited.data, ReadWhole(folder / "new/PACK.DAT")) << BuildName(build);
  }
}

// Each sequence leaves every entry's file in D: pack gives the archive back.
TEST(Loop, RepeatedAndPartialExtractsKeepTheFolderPackable) {
  const struct {
    const char* what;
    // The argument lists of successive runs into the same D; an empty list extracts everything.
    std::vector<Args> extracts;
  } cases[] = {
      {"all, then some kept", {{}, {"*.BMP", "--existing", "skip"}}},
      {"all, then all kept", {{}, {"--existing", "skip"}}},
      {"one by one", {{"TITLE.*"}, {"OPEN.*"}, {"*.TXT"}}},
      {"some, then all kept", {{"OPEN.*"}, {"--existing", "skip"}}},
      {"all, then one again", {{}, {"OPEN.WAV", "--existing", "stop", "--strict"}, {"OPEN.WAV"}}},
  };
  for (Build build : Builds()) {
    for (const auto& c : cases) {
      ArchiveFolder folder("repeated", build, Original());
      for (const Args& extract : c.extracts) {
        const Outcome run = Extract(folder, extract);
        // Any status from 0 to 2 will do, as kept files give 1 and the stop case gives 2 on
        // purpose; what counts is that D can be packed afterwards.
        ASSERT_LE(run.status, 2) << BuildName(build) << " " << c.what << run.err;
      }
      const Outcome pack = Pack(folder);
      const std::string what = std::string(BuildName(build)) + " " + c.what;
      EXPECT_EQ(0, pack.status) << what << "\n" << pack.err;
      EXPECT_EQ(Original().index, ReadWhole(folder / "new/A.HED")) << what;
      EXPECT_EQ(Original().data, ReadWhole(folder / "new/PACK.DAT")) << what;
    }
  }
}

// A manifest of another archive under the name is replaced, kept or a stop,
// as any file that exists.
TEST(Loop, AManifestOfAnotherArchiveIsAnExistingTargetLikeAnyOther) {
  const struct {
    const char* mode;
    int status;
    bool replaced;
    bool entriesWritten;
  } cases[] = {
      {"replace", 0, true, true},
      {"skip", 1, false, true},
      {"stop", 2, false, false},
  };
  // Its index is also called A.HED, so its manifest has the same file name as ours, but it
  // describes two entries instead of three.
  const ArchiveBytes other = PackArchive({{"TITLE.BMP", "bmp"}, {"OPEN.WAV", "wav"}});
  for (Build build : Builds()) {
    for (const auto& c : cases) {
      ArchiveFolder folder(std::string("other-manifest-") + c.mode, build, Original());
      {
        ArchiveFolder elsewhere(std::string("other-archive-") + c.mode, build, other);
        ASSERT_EQ(0, elsewhere.Run({"extract", "A.HED", "-o", "D"}).status);
        fs::create_directories(folder / "D");
        folder.Folder().Write("D/A.HED.zarv.json", ReadWhole(elsewhere / "D/A.HED.zarv.json"));
      }
      // Read before the run, so that a change in the file shows whether the manifest was replaced.
      const std::string foreign = ReadWhole(folder / "D/A.HED.zarv.json");
      const Outcome run = Extract(folder, {"--existing", c.mode});
      const std::string what = std::string(BuildName(build)) + " " + c.mode;
      EXPECT_EQ(c.status, run.status) << what << "\n" << run.err;
      EXPECT_EQ(c.replaced, ReadWhole(folder / "D/A.HED.zarv.json") != foreign) << what;
      // Under skip the entries are written around the kept manifest; under stop a manifest that is
      // in the way is enough to keep them from being written.
      EXPECT_EQ(c.entriesWritten, fs::exists(folder / "D/OPEN.WAV")) << what;
      if (c.status != 0) {
        EXPECT_NE(std::string::npos, run.err.find("A.HED.zarv.json")) << what << "\n" << run.err;
      }
      // Packing is tried only where D has the manifest of this archive; in the other modes the
      // foreign one is still there.
      if (c.replaced) {
        EXPECT_EQ(0, Pack(folder).status) << what;
        EXPECT_EQ(Original().index, ReadWhole(folder / "new/A.HED")) << what;
      }
    }
  }
}

}  // namespace
