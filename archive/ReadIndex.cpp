#include "ReadIndex.h"

#include <cstring>

#include "ArchiveFiles.h"
#include "FindLastBackslash.h"
#include "IndexChecks.h"

void ParseIndexHeader(const BYTE* header, IndexHeader* parsed) {
  const hed::Header decoded = hed::DecodeHeader(header);
  std::memcpy(parsed->dataName, decoded.dataName, DATA_NAME_FIELD);
  parsed->dataName[DATA_NAME_FIELD] = '\0';
  parsed->count = decoded.count;
}

void ParseRecords(const BYTE* records, WORD count, ArchiveEntry* entries) {
  for (DWORD k = 0; k < hed::RecordCount(count); ++k) {
    const hed::Record record = hed::DecodeRecord(records + INDEX_RECORD_SIZE * k);
    std::memcpy(entries[k].name, record.name, ENTRY_NAME_FIELD);
    entries[k].size = 0;
    entries[k].offset = record.offset;
  }
}

// Adds what the read gave to the index's length so far; only a read the
// system refuses is unreadable, a file that ends early just holds less.
static bool ReadPart(HANDLE indexFile, void* bytes, DWORD count, ULONGLONG* held) {
  DWORD done = 0;
  if (!ReadSome(indexFile, bytes, count, &done)) return false;
  *held += done;
  return true;
}

IndexReading ReadIndex(HANDLE indexFile, IndexHeader* header, EntryTable* table) {
  BYTE headerBytes[INDEX_HEADER_SIZE];
  ULONGLONG held = 0;
  if (!ReadPart(indexFile, headerBytes, INDEX_HEADER_SIZE, &held)) return INDEX_UNREADABLE;
  if (!hed::HoldsHeader(held)) return INDEX_MALFORMED;
  ParseIndexHeader(headerBytes, header);

  table->block = TakeLocalBlock(sizeof(ArchiveEntry) * (header->count + 1u), LMEM_ZEROINIT);
  table->entries = static_cast<ArchiveEntry*>(table->block.bytes);
  // The raw records live only until they are parsed into the table.
  LocalBlock records = TakeLocalBlock(RecordBytes(header->count), 0);
  IndexReading reading = INDEX_UNREADABLE;
  if (table->entries != NULL && records.bytes != NULL &&
      ReadPart(indexFile, records.bytes, RecordBytes(header->count), &held)) {
    reading = hed::HoldsRecords(held, header->count) ? INDEX_READ : INDEX_MALFORMED;
  }
  if (reading == INDEX_READ) {
    const BYTE* recordBytes = static_cast<const BYTE*>(records.bytes);
    ParseRecords(recordBytes, header->count, table->entries);
    // A start offset below its predecessor's would give a size that wraps.
    if (hed::FirstDecreasingRecord(recordBytes, hed::RecordCount(header->count)) !=
        hed::NO_RECORD) {
      reading = INDEX_MALFORMED;
    }
  }
  ReleaseLocalBlock(&records);
  if (reading != INDEX_READ) ReleaseTable(table);
  return reading;
}

void ReleaseTable(EntryTable* table) {
  ReleaseLocalBlock(&table->block);
  table->entries = NULL;
}

void ComposeDataPath(CString* dataPath, const char* indexPath, const char* dataName) {
  int backslash = FindLastBackslash(indexPath);
  if (backslash < 0) {
    *dataPath = dataName;
    return;
  }
  CString folder = CString(indexPath).Left(backslash);
  dataPath->Format("%s\\%s", static_cast<const char*>(folder), dataName);
}
