#include "ArchiveFiles.h"

#include "ArchiveIo.h"

HANDLE OpenForReading(const char* path) {
  return archiveIo.createFile(path, GENERIC_READ, 0, NULL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                              NULL);
}

HANDLE CreateForWriting(const char* path) {
  // No look at the file first: under Wine that costs a second scan of the
  // folder for every new file. Windows itself refuses a read-only file here.
  return archiveIo.createFile(path, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                              NULL);
}

void CloseFile(HANDLE file) { archiveIo.closeHandle(file); }

void RemoveFile(const char* path) { archiveIo.deleteFile(path); }

bool SeekFromStart(HANDLE file, DWORD offset) {
  // With a high part the low part counts as unsigned, so 2^31 and above are reached.
  LONG high = 0;
  SetLastError(NO_ERROR);  // a low part of 0xFFFFFFFF is no failure by itself
  DWORD low = archiveIo.setFilePointer(file, static_cast<LONG>(offset), &high, FILE_BEGIN);
  return low != INVALID_SET_FILE_POINTER || GetLastError() == NO_ERROR;
}

bool ReadSome(HANDLE file, void* bytes, DWORD count, DWORD* done) {
  *done = 0;
  return archiveIo.readFile(file, bytes, count, done, NULL) != FALSE;
}

bool ReadWhole(HANDLE file, void* bytes, DWORD count) {
  DWORD done = 0;
  return ReadSome(file, bytes, count, &done) && done == count;
}

bool WriteWhole(HANDLE file, const void* bytes, DWORD count) {
  DWORD done = 0;
  return archiveIo.writeFile(file, bytes, count, &done, NULL) && done == count;
}

bool MeasureLength(HANDLE file, ULONGLONG* length) {
  DWORD high = 0;
  SetLastError(NO_ERROR);  // a low part of 0xFFFFFFFF is no failure by itself
  DWORD low = GetFileSize(file, &high);
  if (low == INVALID_FILE_SIZE && GetLastError() != NO_ERROR) return false;
  *length = (static_cast<ULONGLONG>(high) << 32) | low;
  return true;
}

bool IsDiskFile(HANDLE file) { return GetFileType(file) == FILE_TYPE_DISK; }

bool NamesOpenFile(const char* path, HANDLE file) {
  // Without read or write access the open is no use of the file, so a file
  // held unshared can be asked too.
  HANDLE named = CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, NULL,
                             OPEN_EXISTING, 0, NULL);
  if (named == INVALID_HANDLE_VALUE) return false;
  BY_HANDLE_FILE_INFORMATION open, asked;
  const bool same =
      GetFileInformationByHandle(file, &open) && GetFileInformationByHandle(named, &asked) &&
      open.dwVolumeSerialNumber == asked.dwVolumeSerialNumber &&
      open.nFileIndexHigh == asked.nFileIndexHigh && open.nFileIndexLow == asked.nFileIndexLow;
  CloseHandle(named);
  return same;
}
