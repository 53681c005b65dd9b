#include "IndexFormat.h"

#include <cstring>

#include "ArchiveFiles.h"
#include "FindLastBackslash.h"

static DWORD LittleEndian32(const BYTE* bytes) {
  return bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (static_cast<DWORD>(bytes[3]) << 24);
}

void ParseIndexHeader(const BYTE* header, IndexHeader* parsed) {
  std::memcpy(parsed->dataName, header, DATA_NAME_FIELD);
  parsed->dataName[DATA_NAME_FIELD] = '\0';
  parsed->count = static_cast<WORD>(header[DATA_NAME_FIELD] | (header[DATA_NAME_FIELD + 1] << 8));
}

void ParseRecords(const BYTE* records, WORD count, ArchiveEntry* entries) {
  for (DWORD k = 0; k <= count; ++k) {
    const BYTE* record = records + INDEX_RECORD_SIZE * k;
    std::memcpy(entries[k].name, record, ENTRY_NAME_FIELD);
    entries[k].size = 0;
    entries[k].offset = LittleEndian32(record + ENTRY_NAME_FIELD);
  }
}

bool OffsetsNeverDecrease(const ArchiveEntry* entries, WORD count) {
  for (DWORD k = 0; k < count; ++k) {
    if (entries[k + 1].offset < entries[k].offset) return false;
  }
  return true;
}

bool ReadIndex(HANDLE indexFile, IndexHeader* header, EntryTable* table) {
  BYTE headerBytes[INDEX_HEADER_SIZE];
  if (!ReadWhole(indexFile, headerBytes, INDEX_HEADER_SIZE)) return false;
  ParseIndexHeader(headerBytes, header);

  table->block = TakeLocalBlock(sizeof(ArchiveEntry) * (header->count + 1u), LMEM_ZEROINIT);
  table->entries = static_cast<ArchiveEntry*>(table->block.bytes);
  // The raw records live only until they are parsed into the table.
  LocalBlock records = TakeLocalBlock(RecordBytes(header->count), 0);
  bool whole = table->entries != NULL && records.bytes != NULL &&
               ReadWhole(indexFile, records.bytes, RecordBytes(header->count));
  if (whole) {
    ParseRecords(static_cast<const BYTE*>(records.bytes), header->count, table->entries);
  }
  ReleaseLocalBlock(&records);
  if (!whole || !OffsetsNeverDecrease(table->entries, header->count)) {
    ReleaseTable(table);
    return false;
  }
  return true;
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
  // Left drops the backslash, so the format puts it back: "D:\g\A.HED" has its last one at 4,
  // which gives "D:\g" and then "D:\g\A.DAT".
  dataPath->Format("%s\\%s", static_cast<const char*>(folder), dataName);
}
