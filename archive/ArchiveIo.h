#pragma once
// The system's file and memory calls as a run makes them, through one table,
// so a test can put a failing disk, a vanishing folder or short memory in
// their place. The table holds the Win32 functions themselves unless a test
// changes it.
#include <windows.h>

struct ArchiveIo {
  HANDLE(WINAPI* createFile)(LPCSTR, DWORD, DWORD, LPSECURITY_ATTRIBUTES, DWORD, DWORD, HANDLE);
  BOOL(WINAPI* readFile)(HANDLE, LPVOID, DWORD, LPDWORD, LPOVERLAPPED);
  BOOL(WINAPI* writeFile)(HANDLE, LPCVOID, DWORD, LPDWORD, LPOVERLAPPED);
  DWORD(WINAPI* setFilePointer)(HANDLE, LONG, PLONG, DWORD);
  BOOL(WINAPI* closeHandle)(HANDLE);
  BOOL(WINAPI* deleteFile)(LPCSTR);
  HLOCAL(WINAPI* localAlloc)(UINT, SIZE_T);
  HLOCAL(WINAPI* localFree)(HLOCAL);
};

extern ArchiveIo archiveIo;
