#include "ExtractArchive.h"

#include "ArchiveFiles.h"
#include "DataFile.h"
#include "EntryCopy.h"
#include "EntryName.h"
#include "IndexChecks.h"
#include "OutputPath.h"
#include "ReadIndex.h"
#include "ReportFatal.h"

static int ExtractEntry(const DataFile& data, ArchiveEntry entry, OutputPath* output,
                        CopyBuffer* buffer, WatchedRun* run);

int ExtractArchive(const char* indexPath, const char* outputFolder, RunWatch* watch) {
  // Held, unshared, to the end of the run, so no entry can replace it.
  HANDLE indexFile = OpenForReading(indexPath);
  if (indexFile == INVALID_HANDLE_VALUE) ReportFatal(FATAL_OPEN_READ, indexPath);

  IndexHeader header;
  EntryTable table;
  const IndexReading reading = ReadIndex(indexFile, &header, &table);
  if (reading == INDEX_UNREADABLE) ReportFatal(FATAL_READ, indexPath);
  if (reading == INDEX_MALFORMED) {
    CloseFile(indexFile);
    return EXTRACT_MALFORMED;
  }

  CString dataPath;
  ComposeDataPath(&dataPath, indexPath, header.dataName);
  // data keeps a pointer to dataPath's text, so dataPath must stay unchanged while data is in use.
  DataFile data;
  if (!OpenDataFile(&data, dataPath, header.dataName, indexFile)) {
    ReportFatal(FATAL_OPEN_READ, dataPath);
  }

  WatchedRun run = {watch, {header.count, 0, 0, 0, ""}};
  // All sizes are added up before the first entry, so the watch sees the final total from the
  // start.
  for (int k = 0; k < header.count; ++k) {
    table.entries[k].size = EntrySize(table.entries, k);
    run.progress.byteCount += table.entries[k].size;
  }

  OutputPath output;
  StartOutputPath(&output, outputFolder);
  CopyBuffer buffer = {};
  int result = EXTRACT_DONE;
  for (int k = 0; k < header.count && result == EXTRACT_DONE; ++k) {
    run.progress.entriesWritten = k;
    result = ExtractEntry(data, table.entries[k], &output, &buffer, &run);
  }

  ReleaseCopyBuffer(&buffer);
  // Both handles are the same when the data name leads to the index file, which must be closed
  // only once.
  if (data.handle != indexFile) CloseFile(data.handle);
  ReleaseTable(&table);
  CloseFile(indexFile);
  return result;
}

static int ExtractEntry(const DataFile& data, ArchiveEntry entry, OutputPath* output,
                        CopyBuffer* buffer, WatchedRun* run) {
  const char* outputPath = PutEntryName(output, entry);
  run->progress.entryName = EntryNameOf(*output);
  if (!GoesOn(*run)) return EXTRACT_STOPPED;
  if (IsRefusedEntryName(EntryNameOf(*output))) ReportFatal(FATAL_OPEN, outputPath);
  if (!hed::DataFileHolds(data.length, entry.offset, entry.size)) {
    ReportFatal(FATAL_READ, data.path);
  }

  HANDLE outputFile = CreateForWriting(outputPath);
  if (outputFile == INVALID_HANDLE_VALUE) ReportFatal(FATAL_OPEN, outputPath);
  CopyOutcome outcome = CopyEntryBytes(data.handle, entry, outputFile, buffer, run);
  CloseFile(outputFile);

  // An incomplete file must not look extracted, whether it failed or was stopped.
  if (outcome != COPY_DONE) RemoveFile(outputPath);
  if (outcome == COPY_READ_FAILED) ReportFatal(FATAL_READ, data.path);
  if (outcome == COPY_WRITE_FAILED) ReportFatal(FATAL_WRITE, outputPath);
  return outcome == COPY_STOPPED ? EXTRACT_STOPPED : EXTRACT_DONE;
}
