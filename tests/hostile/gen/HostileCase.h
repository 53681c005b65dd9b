#pragma once
// Seeded hostile archives for the extractors' tests. Portable: no system
// calls, the same cases on every build and compiler for the same seed and
// case number (an explicit PRNG, no std distributions).
//
// A case describes a scratch tree, not a program's outcome:
//
//   <case root>
//     <archive folder>         the index file and, usually, the data file
//       <indexName>            bytes: index
//       <data.path>            the data file, when data.kind is DATA_FILE
//     <output folder>          unless output is OUTPUT_IN_ARCHIVE_FOLDER
//       <existing[i].name>     files and folders there before the run
//
// The folder names are the runner's choice. data.path is relative to the
// archive folder with backslashes between its parts; it may climb once
// ("..\X", which lies in the case root) or go down into a folder the runner
// creates ("sub\X"). All names are raw code page 932 bytes, as the index holds
// them: a runner converts them as its system needs.
#include <cstdint>
#include <string>
#include <vector>

namespace hostile {

using Bytes = std::string;

// One stored stretch of a data file; every byte outside the pieces is zero,
// so a data file of 2^31 bytes and more can be written sparse.
struct Piece {
  std::uint64_t offset;
  Bytes bytes;
};

enum DataKind {
  DATA_FILE,      // a file at data.path
  DATA_MISSING,   // nothing at data.path
  DATA_IS_INDEX,  // data.path names the index file itself; nothing more is written
};

struct DataFile {
  DataKind kind;
  // On disk; may differ from the index's data-file name in the case of ASCII
  // letters only, or name the index file (DATA_IS_INDEX).
  Bytes path;
  std::uint64_t length;       // DATA_FILE only
  std::vector<Piece> pieces;  // DATA_FILE only; ascending, apart, inside length
};

enum ExistingKind {
  EXISTING_FILE,
  EXISTING_READ_ONLY,  // a file with the read-only attribute (mode without write bits)
  EXISTING_FOLDER,     // an empty folder
};

// Something in the output folder before the run, often named like an entry.
struct Existing {
  Bytes name;
  ExistingKind kind;
  Bytes bytes;  // files only
};

enum OutputKind {
  OUTPUT_SEPARATE,           // a folder of its own beside the archive folder
  OUTPUT_IN_ARCHIVE_FOLDER,  // the archive folder itself
  OUTPUT_MISSING,            // a folder of its own that does not exist
};

struct Case {
  std::uint64_t seed;
  std::uint64_t number;
  Bytes indexName;  // a plain file name in the archive folder
  Bytes index;      // the index file's bytes, however short or long
  DataFile data;
  OutputKind output;
  // No two existing names equal each other or the archive's files' names
  // when ASCII case is ignored; none is empty.
  std::vector<Existing> existing;
};

// The case of that number in the sequence of seed. Each case is drawn from its
// own stream, so a case can be replayed alone from seed and number.
Case Generate(std::uint64_t seed, std::uint64_t number);

// Bytes from..from+count of the data file as written (zero where no piece
// lies), cut at its length; empty unless data.kind is DATA_FILE.
Bytes DataBytes(const DataFile& data, std::uint64_t from, std::uint64_t count);

// "0000  50 41 43 4B ..." sixteen bytes a line, each line starting with the
// position of its first byte in hexadecimal.
std::string HexDump(const Bytes& bytes);

// What a failure report needs to replay a case and make a fixed row of it: the
// seed, the case number, the index bytes in hex and the rest of the tree.
std::string Describe(const Case& c);

}  // namespace hostile
