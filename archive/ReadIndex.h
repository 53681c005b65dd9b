#pragma once
// Reading the index file into a run's entry table, and where its data file
// lies. The index is a 17-byte header (data-file name, entry count) and N + 1
// records of 20 bytes (entry name, start offset), the last the closing record;
// its layout and the facts of its checks are the format's.
#include <windows.h>

#include "ArchiveEntry.h"
#include "CString.h"
#include "IndexLayout.h"
#include "LocalBlock.h"

const DWORD DATA_NAME_FIELD = hed::DATA_NAME_FIELD;
const DWORD COUNT_FIELD = hed::COUNT_FIELD;
const DWORD INDEX_HEADER_SIZE = hed::HEADER_SIZE;
const DWORD ENTRY_NAME_FIELD = hed::ENTRY_NAME_FIELD;
const DWORD INDEX_RECORD_SIZE = hed::RECORD_SIZE;

struct IndexHeader {
  char dataName[DATA_NAME_FIELD + 1];  // always NUL-terminated
  WORD count;
};

// N + 1 slots: the entries, then the closing record.
struct EntryTable {
  LocalBlock block;
  ArchiveEntry* entries;
};

void ParseIndexHeader(const BYTE* header, IndexHeader* parsed);
// Fills count + 1 slots from count + 1 records; sizes stay 0.
void ParseRecords(const BYTE* records, WORD count, ArchiveEntry* entries);
inline DWORD RecordBytes(WORD count) { return hed::RecordsLength(count); }

inline DWORD EntrySize(const ArchiveEntry* entries, int k) {
  return hed::EntrySize(entries[k].offset, entries[k + 1].offset);
}

enum IndexReading {
  INDEX_READ,
  INDEX_MALFORMED,   // too short for its header and records, or an offset decreases
  INDEX_UNREADABLE,  // a read failed, or no memory for the table or the records
};

// Reads header and records and checks the whole table. Unless the index is
// read, the table is released already.
IndexReading ReadIndex(HANDLE indexFile, IndexHeader* header, EntryTable* table);
void ReleaseTable(EntryTable* table);

// The data file lies in the index file's folder; an index path without a
// backslash gives the bare data-file name, in the current folder.
void ComposeDataPath(CString* dataPath, const char* indexPath, const char* dataName);
