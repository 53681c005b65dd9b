// A disk, a memory or a folder that fails the run part-way: each ends in a
// report naming the file, with no incomplete file left behind.
#include <windows.h>
#include <gtest/gtest.h>

#include <thread>

#include "ArchiveTestSupport.h"
#include "ExtractArchive.h"
#include "ReportFatal.h"
#include "TrackedIo.h"

using Names = std::vector<std::string>;

// FIRST is copied whole; BIG, with the memory limited to 5000 bytes, in pieces
// of 4096 bytes: reads 4 to 6 and writes 2 to 4 of the run (the index takes
// reads 1 and 2); LAST in one read and one write.
static const size_t BIG = 10000;
static const Bytes DATA = Pattern(100 + BIG + 50);
static const Bytes INDEX = IndexBytes("PACK.DAT", {{"FIRST", 0},
                                                   {"BIG", 100},
                                                   {"LAST", 100 + BIG},
                                                   {"", static_cast<std::uint32_t>(DATA.size())}});

enum Failing { NONE, INDEX_FILE, DATA_FILE, BIG_FILE };

TEST(ExtractFaults, EachEndsInAReportWithNoIncompleteFile) {
  Scratch scratch;
  const struct {
    const char* what;
    IoFaults faults;
    SIZE_T memory;
    Failing failing;
    int kind;
    Names left;
  } cases[] = {
      {"index header read fails", {1, 0, 0, 0}, 5000, INDEX_FILE, FATAL_READ, {}},
      {"index records read fails", {2, 0, 0, 0}, 5000, INDEX_FILE, FATAL_READ, {}},
      {"no memory for the table", {}, 64, INDEX_FILE, FATAL_READ, {}},
      {"read fails half-way through an entry",
       {5, 0, 0, 0},
       5000,
       DATA_FILE,
       FATAL_READ,
       {"FIRST"}},
      {"read comes back short half-way", {0, 5, 0, 0}, 5000, DATA_FILE, FATAL_READ, {"FIRST"}},
      {"write fails half-way through an entry",
       {0, 0, 3, 0},
       5000,
       BIG_FILE,
       FATAL_WRITE,
       {"FIRST"}},
      {"write stops short half-way", {0, 0, 0, 3}, 5000, BIG_FILE, FATAL_WRITE, {"FIRST"}},
      {"no memory for any buffer", {}, 96, NONE, 0, {"BIG", "FIRST", "LAST"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string base = c.what + std::string("\\");
    scratch.MakeFolder(c.what);
    const std::string out = scratch.MakeFolder(base + "out");
    scratch.Write(base + "SET1.HED", INDEX);
    scratch.Write(base + "PACK.DAT", DATA);
    const std::string paths[] = {"", scratch.Path(base + "SET1.HED"),
                                 scratch.Path(base + "PACK.DAT"), out + "BIG"};
    {
      TrackedIo io;
      io.Faults() = c.faults;
      Blocks() = BlockLog();
      Blocks().limit = c.memory;
      if (c.failing == NONE) {
        EXPECT_EQ(0, ExtractArchive(paths[INDEX_FILE].c_str(), out.c_str()));
      } else {
        const FatalReport fatal =
            ExpectFatal([&] { ExtractArchive(paths[INDEX_FILE].c_str(), out.c_str()); });
        EXPECT_EQ(c.kind, fatal.kind);
        EXPECT_EQ(paths[c.failing], fatal.path);
      }
      ReleaseHeldBlocks();
    }
    EXPECT_EQ(c.left, scratch.Files(base + "out"));
    // Whatever is left is whole.
    const size_t starts[] = {0, 100, 100 + BIG, DATA.size()};
    const char* const names[] = {"FIRST", "BIG", "LAST"};
    for (int k = 0; k < 3; ++k) {
      const Bytes left = scratch.Read(base + "out\\" + names[k]);
      EXPECT_TRUE(left == "<missing>" || left == DATA.substr(starts[k], starts[k + 1] - starts[k]))
          << names[k];
    }
    EXPECT_TRUE(DATA == scratch.Read(base + "PACK.DAT"));
    EXPECT_TRUE(INDEX == scratch.Read(base + "SET1.HED"));
  }
}

TEST(ExtractFaults, AnOutputFolderRemovedDuringTheRunEndsItAtTheNextEntry) {
  Scratch scratch;
  const std::string out = scratch.MakeFolder("out");
  scratch.Write("SET1.HED", INDEX);
  scratch.Write("PACK.DAT", DATA);
  TrackedIo io;
  io.BeforeOpen([&](const std::string& path) {
    if (path == out + "BIG") e2e::RemoveTree(out);
  });
  Blocks() = BlockLog();

  const FatalReport fatal =
      ExpectFatal([&] { ExtractArchive(scratch.Path("SET1.HED").c_str(), out.c_str()); });
  EXPECT_EQ(FATAL_OPEN, fatal.kind);
  EXPECT_EQ(out + "BIG", fatal.path);
  EXPECT_EQ((Names{"PACK.DAT", "SET1.HED"}), scratch.Files(""));
  ReleaseHeldBlocks();
}

TEST(ExtractFaults, TwoRunsIntoOneFolderAtOnceLeaveOnlyWholeFiles) {
  // As two workers of the program would: two archives of the same names, each
  // its own bytes. A run may fail where the other holds a file; every file
  // left is some archive's whole entry.
  Scratch scratch;
  const std::string out = scratch.MakeFolder("out");
  const int entries = 40;
  const size_t size = 64 * 1024;
  std::vector<Record> records;
  for (int k = 0; k <= entries; ++k) {
    records.push_back(
        {k < entries ? "E" + std::to_string(k % 8) : "", static_cast<std::uint32_t>(k * size)});
  }
  const Bytes data[] = {Pattern(entries * size, 1), Pattern(entries * size, 2)};
  for (int run = 0; run < 2; ++run) {
    const std::string folder = scratch.MakeFolder("run" + std::to_string(run));
    e2e::WriteBytes(folder + "SET1.HED", IndexBytes("PACK.DAT", records));
    e2e::WriteBytes(folder + "PACK.DAT", data[run]);
  }

  struct Outcome {
    bool returned = false;
    FatalReport fatal = {0, ""};
  } outcomes[2];
  {
    TrackedIo io;
    Blocks() = BlockLog();
    std::thread runs[2];
    for (int run = 0; run < 2; ++run) {
      runs[run] = std::thread([&, run] {
        const std::string index = scratch.Path("run" + std::to_string(run) + "\\SET1.HED");
        try {
          outcomes[run].returned = ExtractArchive(index.c_str(), out.c_str()) == 0;
        } catch (const FatalReport& fatal) {
          outcomes[run].fatal = fatal;
        }
      });
    }
    for (std::thread& run : runs) run.join();
    ReleaseHeldBlocks();
  }

  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    if (!outcomes[run].returned) {
      EXPECT_EQ(FATAL_OPEN, outcomes[run].fatal.kind);
      EXPECT_EQ(out, outcomes[run].fatal.path.substr(0, out.size()));
    }
    EXPECT_TRUE(data[run] == scratch.Read("run" + std::to_string(run) + "\\PACK.DAT"));
  }
  const Names names = scratch.Files("out");
  if (outcomes[0].returned || outcomes[1].returned) {
    EXPECT_EQ(8u, names.size());
  }
  for (const std::string& name : names) {
    const Bytes bytes = scratch.Read("out\\" + name);
    const int k = std::stoi(name.substr(1));
    bool whole = false;
    // The last entry of that name from either run, or, from a run that
    // stopped, any earlier one.
    for (const Bytes& from : data) {
      for (int entry = k; entry < entries; entry += 8)
        whole = whole || bytes == from.substr(entry * size, size);
    }
    EXPECT_TRUE(whole) << name << " holds " << bytes.size() << " bytes of no entry";
  }
}
