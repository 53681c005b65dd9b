/*
 * Prints the active code page, a literal's bytes and whether a file with a double-byte name can be
 * created; it asserts nothing, so its output has to be read.
 */
#include <windows.h>
#include <gtest/gtest.h>
#include <cstdio>
TEST(Smoke, CodePage) {
  std::printf("ACP=%u\n", GetACP());
  const char* s = "ファイル";
  for (const char* p = s; *p; ++p) std::printf("%02X ", (unsigned char)*p);
  std::printf("\n");
  HANDLE h = CreateFileA("\x83\x5C.txt", GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
  std::printf("create sjis: %s err=%lu\n", h == INVALID_HANDLE_VALUE ? "fail" : "ok", GetLastError());
  if (h != INVALID_HANDLE_VALUE) { CloseHandle(h); DeleteFileA("\x83\x5C.txt"); }
}
