#include <windows.h>
#include <gtest/gtest.h>

#include <map>

#include "ArchiveTestSupport.h"
#include "EntryCopy.h"
#include "ExtractArchive.h"
#include "ReportFatal.h"
#include "TrackedIo.h"

using Names = std::vector<std::string>;

class ExtractRun : public ::testing::Test {
 protected:
  void SetUp() override {
    Blocks() = BlockLog();
    UseFolder("run");
  }

  // A run that ends in a report leaves its files open, so each case of a test
  // that reports more than once gets a folder of its own: SET1.HED, the data
  // file and out\ lie in it.
  void UseFolder(const std::string& name) {
    base = name + "\\";
    scratch.MakeFolder(name);
    indexPath = scratch.Path(base + "SET1.HED");
    out = scratch.MakeFolder(base + "out");
  }
  void WriteArchive(const Bytes& index, const Bytes& data,
                    const std::string& dataName = "PACK.DAT") {
    scratch.Write(base + "SET1.HED", index);
    scratch.Write(base + dataName, data);
  }
  int Extract() { return ExtractArchive(indexPath.c_str(), out.c_str()); }
  FatalReport ExtractFatally() {
    return ExpectFatal([this] { Extract(); });
  }
  std::string PathOf(const std::string& name) const { return scratch.Path(base + name); }
  Bytes Output(const std::string& name) const { return scratch.Read(base + "out\\" + name); }
  Names OutputFiles() const { return scratch.Files(base + "out"); }

  Scratch scratch;
  std::string base;
  std::string indexPath;
  std::string out;
};

TEST_F(ExtractRun, WritesTheTwoEntryExampleByteForByte) {
  const Bytes index =
      Hex("50 41 43 4B 2E 44 41 54 00 00 00 00 00 00 00"
          "02 00"
          "54 49 54 4C 45 2E 42 4D 50 00 00 00 00 00 00 00 00 00 00 00"
          "4F 50 45 4E 2E 57 41 56 00 00 00 00 00 00 00 00 2C 01 00 00"
          "41 4E 59 20 31 36 20 42 59 54 45 53 20 2E 2E 2E F4 01 00 00");
  ASSERT_EQ(77u, index.size());
  const Bytes data = Pattern(600);
  WriteArchive(index, data);

  EXPECT_EQ(0, Extract());
  EXPECT_EQ((Names{"OPEN.WAV", "TITLE.BMP"}), OutputFiles());
  EXPECT_EQ(data.substr(0, 300), Output("TITLE.BMP"));
  EXPECT_EQ(data.substr(300, 200), Output("OPEN.WAV"));
}

TEST_F(ExtractRun, SizesRunToTheNextStartOffset) {
  // Bytes before the first offset and from the closing offset on go nowhere;
  // bytes after the closing record are no part of the index.
  const Bytes data = Pattern(90);
  WriteArchive(IndexBytes("PACK.DAT", {{"A", 10}, {"B", 35}, {"C", 35}, {"", 60}}) + "TRAILING",
               data);

  EXPECT_EQ(0, Extract());
  EXPECT_EQ((Names{"A", "B", "C"}), OutputFiles());
  EXPECT_EQ(data.substr(10, 25), Output("A"));
  EXPECT_EQ(Bytes(), Output("B"));
  EXPECT_EQ(data.substr(35, 25), Output("C"));
}

TEST_F(ExtractRun, EmptyArchiveWritesNothingButNeedsItsDataFile) {
  WriteArchive(IndexBytes("PACK.DAT", {{"", 0}}), "");
  EXPECT_EQ(0, Extract());
  EXPECT_EQ(Names{}, OutputFiles());

  UseFolder("no data file");
  scratch.Write(base + "SET1.HED", IndexBytes("PACK.DAT", {{"", 0}}));
  FatalReport missing = ExtractFatally();
  EXPECT_EQ(FATAL_OPEN_READ, missing.kind);
  EXPECT_EQ(PathOf("PACK.DAT"), missing.path);
}

TEST_F(ExtractRun, ReadsAllRecordsOfTheLargestIndex) {
  // A few names only, and empty entries up to the last five: Wine creates new
  // files in one folder in quadratic time and every file costs a round trip.
  const DWORD count = 65535;
  std::vector<Record> records;
  for (DWORD k = 0; k < count; ++k) {
    records.push_back({"E" + std::to_string(k % 5), k + 5 < count ? 0 : k + 5 - count});
  }
  records.push_back({"", 7});
  const Bytes data = Pattern(10);
  WriteArchive(IndexBytes("PACK.DAT", records), data);

  EXPECT_EQ(0, Extract());
  EXPECT_EQ((Names{"E0", "E1", "E2", "E3", "E4"}), OutputFiles());
  for (DWORD k = count - 5; k < count - 1; ++k) {
    EXPECT_EQ(data.substr(k + 5 - count, 1), Output("E" + std::to_string(k % 5))) << k;
  }
  EXPECT_EQ(data.substr(4, 3), Output("E4"));
}

TEST_F(ExtractRun, LaterEntryOfOneNameReplacesTheEarlierAndAnyExistingFile) {
  scratch.Write(base + "out\\SAME", Pattern(500, 9));
  const Bytes data = Pattern(30);
  WriteArchive(IndexBytes("PACK.DAT", {{"SAME", 0}, {"SAME", 20}, {"", 25}}), data);

  EXPECT_EQ(0, Extract());
  EXPECT_EQ(data.substr(20, 5), Output("SAME"));
}

TEST_F(ExtractRun, EndsAtAnOutputFileThatCannotBeReplaced) {
  const struct {
    const char* what;
    std::function<void(const std::string& path)> make;
  } cases[] = {
      {"read-only file",
       [](const std::string& path) {
         e2e::WriteBytes(path, "OLD");
         SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY);
       }},
      {"folder", [](const std::string& path) { CreateDirectoryA(path.c_str(), NULL); }},
      {"file held open elsewhere",
       [](const std::string& path) {
         e2e::WriteBytes(path, "OLD");
         // Held for the rest of the test program's life.
         CreateFileA(path.c_str(), GENERIC_READ, 0, NULL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                     NULL);
       }},
  };
  const Bytes data = Pattern(10);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TrackedIo io;  // refuses the read-only file where Wine run by root would not
    UseFolder(c.what);
    WriteArchive(IndexBytes("PACK.DAT", {{"FIRST", 0}, {"TAKEN", 4}, {"LAST", 6}, {"", 10}}), data);
    const std::string taken = out + "TAKEN";
    c.make(taken);
    // A held file cannot be read; its size shows it was not replaced.
    const Bytes before = scratch.Read(base + "out\\TAKEN");
    const long long sizeBefore = scratch.SizeOf(base + "out\\TAKEN");

    FatalReport fatal = ExtractFatally();
    EXPECT_EQ(FATAL_OPEN, fatal.kind);
    EXPECT_EQ(taken, fatal.path);
    EXPECT_EQ((Names{"FIRST", "TAKEN"}), OutputFiles());
    EXPECT_EQ(before, scratch.Read(base + "out\\TAKEN"));
    EXPECT_EQ(sizeBefore, scratch.SizeOf(base + "out\\TAKEN"));
  }
}

TEST_F(ExtractRun, NamesEndAtTheirFirstNulOrTheFieldsEnd) {
  const Bytes data = Pattern(20);
  WriteArchive(
      IndexBytes("DATAFILE.ABCDEF", {{"SIXTEEN_BYTES.AB", 0}, {Bytes("AB\0XY", 5), 4}, {"", 9}}),
      data, "DATAFILE.ABCDEF");

  EXPECT_EQ(0, Extract());
  EXPECT_EQ((Names{"AB", "SIXTEEN_BYTES.AB"}), OutputFiles());
  EXPECT_EQ(data.substr(0, 4), Output("SIXTEEN_BYTES.AB"));
  EXPECT_EQ(data.substr(4, 5), Output("AB"));
}

TEST_F(ExtractRun, KeepsShiftJisNamesWhoseTrailBytesLookLikeSeparators) {
  ASSERT_EQ(932u, GetACP());
  // 表 95 5C, ソ 83 5C, ポ 83 7C: the index name's trail 5C comes after the last separator.
  UseFolder("\x83\x5C");
  indexPath = PathOf("\x95\x5C.HED");
  const Bytes data = Pattern(12);
  scratch.Write(base + "\x95\x5C.HED",
                IndexBytes("\x83\x5C.DAT", {{"\x95\x5C.TXT", 0}, {"\x83\x7C", 5}, {"", 12}}));
  scratch.Write(base + "\x83\x5C.DAT", data);

  EXPECT_EQ(0, Extract());
  EXPECT_EQ((Names{"\x83\x7C", "\x95\x5C.TXT"}), OutputFiles());
  EXPECT_EQ(data.substr(0, 5), Output("\x95\x5C.TXT"));
  EXPECT_EQ(data.substr(5, 7), Output("\x83\x7C"));
}

TEST_F(ExtractRun, ReportsFilesThatCannotBeOpened) {
  FatalReport noIndex = ExtractFatally();
  EXPECT_EQ(FATAL_OPEN_READ, noIndex.kind);
  EXPECT_EQ(indexPath, noIndex.path);

  UseFolder("no data file");
  scratch.Write(base + "SET1.HED", IndexBytes("PACK.DAT", {{"A", 0}, {"", 1}}));
  FatalReport noData = ExtractFatally();
  EXPECT_EQ(FATAL_OPEN_READ, noData.kind);
  EXPECT_EQ(PathOf("PACK.DAT"), noData.path);
  EXPECT_EQ(Names{}, OutputFiles());
}

TEST_F(ExtractRun, RefusesADataFileHeldOpenElsewhere) {
  WriteArchive(IndexBytes("PACK.DAT", {{"A", 0}, {"", 1}}), "X");
  HANDLE held = CreateFileA(PathOf("PACK.DAT").c_str(), GENERIC_READ, 0, NULL, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, NULL);
  ASSERT_NE(INVALID_HANDLE_VALUE, held);
  FatalReport fatal = ExtractFatally();
  CloseHandle(held);
  EXPECT_EQ(FATAL_OPEN_READ, fatal.kind);
  EXPECT_EQ(PathOf("PACK.DAT"), fatal.path);
  EXPECT_EQ(Names{}, OutputFiles());
}

TEST_F(ExtractRun, ReadsTheEntriesFromTheIndexFileWhenItNamesItself) {
  // The run holds the index file unshared; the same file under another
  // spelling of its name is still the same file.
  for (const char* dataName : {"SET1.HED", "set1.hed"}) {
    SCOPED_TRACE(dataName);
    UseFolder(dataName);
    const Bytes index = IndexBytes(dataName, {{"HEADER", 0}, {"COUNT", 15}, {"", 17}});
    scratch.Write(base + "SET1.HED", index);

    EXPECT_EQ(0, Extract());
    EXPECT_EQ(index.substr(0, 15), Output("HEADER"));
    EXPECT_EQ(index.substr(15, 2), Output("COUNT"));
    EXPECT_EQ(index, scratch.Read(base + "SET1.HED"));
  }
}

TEST_F(ExtractRun, RefusesADataFileNameThatIsNoTextOrADevice) {
  // Wine reads the name with a lone lead byte as ABCDEFGHIJKLMN, the file
  // lying beside it here, and NUL as its null device.
  const char* const refused[] = {"ABCDEFGHIJKLMN\x83", "NUL", "sub\\nul.dat"};
  int folder = 0;
  for (const char* dataName : refused) {
    SCOPED_TRACE(dataName);
    UseFolder("case" + std::to_string(++folder));
    scratch.MakeFolder(base + "sub");
    scratch.Write(base + "ABCDEFGHIJKLMN", Pattern(10));
    scratch.Write(base + "SET1.HED", IndexBytes(dataName, {{"A", 0}, {"", 0}}));
    FatalReport fatal = ExtractFatally();
    EXPECT_EQ(FATAL_OPEN_READ, fatal.kind);
    EXPECT_EQ(PathOf(dataName), fatal.path);
    EXPECT_EQ(Names{}, OutputFiles());
  }
}

TEST_F(ExtractRun, RefusesADataFileThatIsNoDiskFile) {
  // Run by ctest beside device.dat, a link to a character device.
  char here[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, here);
  indexPath = std::string(here) + "\\device.hed";
  ASSERT_TRUE(e2e::WriteBytes(indexPath, IndexBytes("device.dat", {{"A", 0}, {"", 5}})));

  FatalReport fatal = ExtractFatally();
  EXPECT_EQ(FATAL_OPEN_READ, fatal.kind);
  EXPECT_EQ(std::string(here) + "\\device.dat", fatal.path);
  EXPECT_EQ(Names{}, OutputFiles());
}

TEST_F(ExtractRun, RefusesMalformedIndexBeforeWritingAnything) {
  const Bytes whole = IndexBytes("PACK.DAT", {{"A", 0}, {"B", 10}, {"C", 20}, {"", 30}});
  const struct {
    const char* what;
    Bytes index;
  } cases[] = {
      {"header cut short", whole.substr(0, 16)},
      {"closing record cut short", whole.substr(0, whole.size() - 1)},
      {"no records", whole.substr(0, 17)},
      {"offset below its predecessor's",
       IndexBytes("PACK.DAT", {{"A", 0}, {"B", 10}, {"C", 20}, {"", 19}})},
      {"first offsets decrease", IndexBytes("PACK.DAT", {{"A", 10}, {"B", 0}, {"", 20}})},
  };
  scratch.Write(base + "PACK.DAT", Pattern(40));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    scratch.Write(base + "SET1.HED", c.index);
    EXPECT_NE(0, Extract());
    EXPECT_EQ(Names{}, OutputFiles());
  }
}

// The count of a header cut short is no count: no table is taken for it.
TEST_F(ExtractRun, TakesNoMemoryForAHeaderCutShort) {
  const Bytes whole = IndexBytes("PACK.DAT", {{"A", 0}, {"", 10}});
  scratch.Write(base + "PACK.DAT", Pattern(10));
  for (size_t length : {0, 1, 15, 16}) {
    Blocks() = BlockLog();
    scratch.Write(base + "SET1.HED", whole.substr(0, length));
    EXPECT_EQ(EXTRACT_MALFORMED, Extract()) << length;
    EXPECT_EQ(std::vector<SIZE_T>{}, Blocks().taken) << length;
  }
}

TEST_F(ExtractRun, ReachesStartOffsetsFrom2To31On) {
  const DWORD offset = 0x80000010u;
  scratch.Write(base + "SET1.HED", IndexBytes("PACK.DAT", {{"HIGH", offset}, {"", offset + 5}}));
  // A sparse file: only the last bytes are stored.
  HANDLE data = CreateFileA(PathOf("PACK.DAT").c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, NULL);
  ASSERT_NE(INVALID_HANDLE_VALUE, data);
  LONG high = 0;
  SetFilePointer(data, static_cast<LONG>(offset), &high, FILE_BEGIN);
  DWORD written = 0;
  WriteFile(data, "HELLO!", 6, &written, NULL);
  CloseHandle(data);

  EXPECT_EQ(0, Extract());
  EXPECT_EQ("HELLO", Output("HIGH"));
  DeleteFileA(PathOf("PACK.DAT").c_str());
}

TEST_F(ExtractRun, ReportsAnEntryTheDataFileDoesNotHold) {
  // Reported before the output file is created: a file of that name stays as it was.
  const Bytes data = Pattern(10);
  WriteArchive(IndexBytes("PACK.DAT", {{"A", 0}, {"B", 4}, {"C", 11}, {"", 12}}), data);
  scratch.Write(base + "out\\B", "OLD");

  FatalReport fatal = ExtractFatally();
  EXPECT_EQ(FATAL_READ, fatal.kind);
  EXPECT_EQ(PathOf("PACK.DAT"), fatal.path);
  EXPECT_EQ((Names{"A", "B"}), OutputFiles());
  EXPECT_EQ(data.substr(0, 4), Output("A"));
  EXPECT_EQ("OLD", Output("B"));
}

TEST_F(ExtractRun, CopiesInPiecesWhenTheWholeBufferCannotBeHad) {
  const DWORD big = 3 * 65536 + 77;
  const Bytes data = Pattern(big + 100);
  WriteArchive(IndexBytes("PACK.DAT", {{"BIG", 0}, {"SMALL", big}, {"", big + 100}}), data);
  Blocks().limit = 100000;

  EXPECT_EQ(0, Extract());
  EXPECT_EQ(data.substr(0, big), Output("BIG"));
  EXPECT_EQ(data.substr(big), Output("SMALL"));
  EXPECT_EQ(0, Blocks().live);
}

TEST_F(ExtractRun, KeepsOneCopyBufferForTheRunAndReleasesEverything) {
  const Bytes data = Pattern(8000);
  WriteArchive(
      IndexBytes("PACK.DAT", {{"A", 0}, {"B", 2000}, {"C", 3000}, {"D", 5000}, {"", 8000}}), data);

  EXPECT_EQ(0, Extract());
  EXPECT_EQ(data.substr(5000), Output("D"));
  std::vector<SIZE_T> buffers;
  for (SIZE_T size : Blocks().taken) {
    if (size >= 1000) buffers.push_back(size);
  }
  EXPECT_EQ((std::vector<SIZE_T>{2000, 3000}), buffers);
  EXPECT_EQ(0, Blocks().live);
}

TEST_F(ExtractRun, NeverChangesTheArchivesOwnFiles) {
  const Bytes data = Pattern(20);
  for (const char* name : {"SET1.HED", "PACK.DAT"}) {
    SCOPED_TRACE(name);
    UseFolder(name);
    const Bytes index = IndexBytes("PACK.DAT", {{"A", 0}, {name, 5}, {"", 10}});
    WriteArchive(index, data);
    out = PathOf("");
    FatalReport fatal = ExtractFatally();
    EXPECT_EQ(FATAL_OPEN, fatal.kind);
    EXPECT_EQ(PathOf(name), fatal.path);
    // The failed run still holds both files; their sizes show they were not replaced.
    EXPECT_EQ(static_cast<long long>(index.size()), scratch.SizeOf(base + "SET1.HED"));
    EXPECT_EQ(static_cast<long long>(data.size()), scratch.SizeOf(base + "PACK.DAT"));
  }
}

TEST_F(ExtractRun, FindsTheDataFileBesideABareIndexName) {
  const Bytes data = Pattern(5);
  WriteArchive(IndexBytes("PACK.DAT", {{"A", 0}, {"", 5}}), data);
  char previous[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, previous);
  SetCurrentDirectoryA(PathOf("").c_str());

  int result = -1;
  try {
    result = ExtractArchive("SET1.HED", "out\\");
  } catch (const FatalReport& fatal) {
    ADD_FAILURE() << "reported " << fatal.kind << " " << fatal.path;
  }
  SetCurrentDirectoryA(previous);
  EXPECT_EQ(0, result);
  EXPECT_EQ(data, Output("A"));
}

TEST_F(ExtractRun, RefusesNamesThatWouldLeaveTheFolderOrMeanADevice) {
  // Wine opens NUL and COM1 like ordinary files, and writes "A\x83" (a lone
  // lead byte) as A, so they show a missing check.
  // A data file of 5 bytes ends inside the refused entry: a name that is not
  // refused then fails the length check instead, ".." included, which could
  // never be created anyway.
  const char* const refused[] = {"NUL", "com1.txt", "sub/A", "..", "A.", "A ", "A\x83"};
  const Bytes data = Pattern(10);
  int folder = 0;
  for (const char* name : refused) {
    for (size_t dataLength : {data.size(), size_t{5}}) {
      SCOPED_TRACE(std::string(name) + " with a data file of " + std::to_string(dataLength));
      const std::string caseFolder = "case" + std::to_string(++folder);
      UseFolder(caseFolder);
      scratch.MakeFolder(base + "out\\sub");
      WriteArchive(IndexBytes("PACK.DAT", {{"FIRST", 0}, {name, 4}, {"LAST", 6}, {"", 10}}),
                   data.substr(0, dataLength));
      FatalReport fatal = ExtractFatally();
      EXPECT_EQ(FATAL_OPEN, fatal.kind);
      EXPECT_EQ(out + name, fatal.path);
      EXPECT_EQ((Names{"FIRST", "sub"}), OutputFiles());
      EXPECT_EQ(Names{}, scratch.Files(base + "out\\sub"));
      EXPECT_EQ((Names{"PACK.DAT", "SET1.HED", "out"}), scratch.Files(caseFolder));
    }
  }
}

TEST_F(ExtractRun, EmptyNameFailsOnTheOutputFolderItself) {
  // Refused like any other name: before the data file's length is looked at.
  const struct {
    const char* what;
    Bytes data;
  } cases[] = {{"inside the data file", "X"}, {"beyond the data file", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TrackedIo io;  // refuses the read-only file where Wine run by root would not
    UseFolder(c.what);
    WriteArchive(IndexBytes("PACK.DAT", {{"", 0}, {"", 1}}), c.data);
    FatalReport fatal = ExtractFatally();
    EXPECT_EQ(FATAL_OPEN, fatal.kind);
    EXPECT_EQ(out, fatal.path);
  }
}

TEST_F(ExtractRun, DeletesAndReportsAnOutputFileThatCannotBeWrittenWhole) {
  // Run by ctest in a process that may write no file beyond 4 MiB, with a
  // 9 MiB data file, limit.dat, beside the program.
  char here[MAX_PATH];
  GetCurrentDirectoryA(MAX_PATH, here);
  indexPath = std::string(here) + "\\limit.hed";
  ASSERT_TRUE(e2e::WriteBytes(indexPath, IndexBytes("limit.dat", {{"BIG", 0}, {"", 9u << 20}})));

  FatalReport fatal = ExtractFatally();
  EXPECT_EQ(FATAL_WRITE, fatal.kind);
  EXPECT_EQ(out + "BIG", fatal.path);
  EXPECT_EQ(Names{}, OutputFiles());
}

// What a watch is told, call by call, and the call at which it stops the run.
struct Asked {
  int entriesWritten;
  ULONGLONG bytesWritten;
  std::string entryName;
  bool operator==(const Asked& other) const {
    return entriesWritten == other.entriesWritten && bytesWritten == other.bytesWritten &&
           entryName == other.entryName;
  }
};

std::ostream& operator<<(std::ostream& out, const Asked& asked) {
  return out << asked.entryName << " after " << asked.entriesWritten << " entries, "
             << asked.bytesWritten << " bytes";
}

class StoppingWatch : public RunWatch {
 public:
  explicit StoppingWatch(size_t stopAt) : m_stopAt(stopAt) {}
  bool GoOn(const RunProgress& progress) override {
    totals.push_back({progress.entryCount, progress.byteCount});
    asked.push_back({progress.entriesWritten, progress.bytesWritten, progress.entryName});
    return asked.size() != m_stopAt;
  }
  std::vector<Asked> asked;
  std::vector<std::pair<int, ULONGLONG>> totals;

 private:
  size_t m_stopAt;
};

TEST_F(ExtractRun, AsksItsWatchBeforeEachEntryAndPieceAndStopsWhereItSays) {
  // B needs three pieces; the last is half of one.
  const DWORD piece = LARGEST_PIECE;
  const DWORD a = 10, b = 2 * piece + piece / 2, total = a + b + 5;
  const Bytes data = Pattern(total);
  const Bytes index = IndexBytes("PACK.DAT", {{"A", 0}, {"B", a}, {"C", a + b}, {"", total}});
  const std::map<std::string, Bytes> contents = {
      {"A", data.substr(0, a)}, {"B", data.substr(a, b)}, {"C", data.substr(a + b)}};
  const std::vector<Asked> everyCall = {
      {0, 0, "A"}, {1, a, "B"}, {1, a + piece, "B"}, {1, a + 2 * piece, "B"}, {2, a + b, "C"}};
  const struct {
    size_t stopAt;  // 1 for the first call; 0 never stops
    int result;
    Names files;  // a stopped entry leaves no file
  } cases[] = {
      {0, EXTRACT_DONE, {"A", "B", "C"}}, {1, EXTRACT_STOPPED, {}},
      {2, EXTRACT_STOPPED, {"A"}},        {3, EXTRACT_STOPPED, {"A"}},
      {4, EXTRACT_STOPPED, {"A"}},        {5, EXTRACT_STOPPED, {"A", "B"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("stopped at call " + std::to_string(c.stopAt));
    UseFolder("stop" + std::to_string(c.stopAt));
    WriteArchive(index, data);
    StoppingWatch watch(c.stopAt);

    EXPECT_EQ(c.result, ExtractArchive(indexPath.c_str(), out.c_str(), &watch));
    const size_t calls = c.stopAt == 0 ? everyCall.size() : c.stopAt;
    EXPECT_EQ(std::vector<Asked>(everyCall.begin(), everyCall.begin() + calls), watch.asked);
    for (const auto& totals : watch.totals) {
      EXPECT_EQ(3, totals.first);
      EXPECT_EQ(total, totals.second);
    }
    EXPECT_EQ(c.files, OutputFiles());
    for (const std::string& name : c.files) EXPECT_EQ(contents.at(name), Output(name)) << name;
    EXPECT_EQ(index, scratch.Read(base + "SET1.HED"));
    EXPECT_EQ(data, scratch.Read(base + "PACK.DAT"));
    EXPECT_EQ(0, Blocks().live);
  }
}
