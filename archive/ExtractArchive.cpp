#include "ExtractArchive.h"

#include "ArchiveFiles.h"
#include "DataFile.h"
#include "EntryCopy.h"
#include "EntryName.h"
#include "IndexFormat.h"
#include "OutputPath.h"
#include "ReportFatal.h"

static const int FORMAT_DIFFERS = 1;

static int ExtractEntry(const DataFile& data, ArchiveEntry entry, OutputPath* output,
                        CopyBuffer* buffer);

int ExtractArchive(const char* indexPath, const char* outputFolder) {
  // Held, unshared, to the end of the run, so no entry can replace it.
  HANDLE indexFile = OpenForReading(indexPath);
  if (indexFile == INVALID_HANDLE_VALUE) ReportFatal(FATAL_OPEN_READ, indexPath);

  IndexHeader header;
  EntryTable table;
  const IndexReading reading = ReadIndex(indexFile, &header, &table);
  if (reading == INDEX_UNREADABLE) ReportFatal(FATAL_READ, indexPath);
  if (reading == INDEX_MALFORMED) {
    CloseFile(indexFile);
    return FORMAT_DIFFERS;
  }

  CString dataPath;
  ComposeDataPath(&dataPath, indexPath, header.dataName);
  DataFile data;
  if (!OpenDataFile(&data, dataPath, header.dataName, indexFile)) {
    ReportFatal(FATAL_OPEN_READ, dataPath);
  }

  OutputPath output;
  StartOutputPath(&output, outputFolder);
  CopyBuffer buffer = {};
  for (int k = 0; k < header.count; ++k) {
    table.entries[k].size = EntrySize(table.entries, k);
    ExtractEntry(data, table.entries[k], &output, &buffer);
  }

  ReleaseCopyBuffer(&buffer);
  if (data.handle != indexFile) CloseFile(data.handle);
  ReleaseTable(&table);
  CloseFile(indexFile);
  return 0;
}

static int ExtractEntry(const DataFile& data, ArchiveEntry entry, OutputPath* output,
                        CopyBuffer* buffer) {
  const char* outputPath = PutEntryName(output, entry);
  if (IsRefusedEntryName(EntryNameOf(*output))) ReportFatal(FATAL_OPEN, outputPath);
  if (!DataFileHolds(data.length, entry)) ReportFatal(FATAL_READ, data.path);

  HANDLE outputFile = CreateForWriting(outputPath);
  if (outputFile == INVALID_HANDLE_VALUE) ReportFatal(FATAL_OPEN, outputPath);
  CopyOutcome outcome = CopyEntryBytes(data.handle, entry, outputFile, buffer);
  CloseFile(outputFile);

  // An incomplete file must not look extracted.
  if (outcome != COPY_DONE) RemoveFile(outputPath);
  if (outcome == COPY_READ_FAILED) ReportFatal(FATAL_READ, data.path);
  if (outcome == COPY_WRITE_FAILED) ReportFatal(FATAL_WRITE, outputPath);
  return 0;
}
