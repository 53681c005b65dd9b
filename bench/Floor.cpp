#include "Floor.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>

namespace {

bool ReadExactly(HANDLE file, void* bytes, DWORD length) {
  DWORD got = 0;
  return ReadFile(file, bytes, length, &got, nullptr) && got == length;
}

DWORD OffsetOf(const unsigned char* records, unsigned k) {
  DWORD offset;
  std::memcpy(&offset, records + 20 * k + 16, 4);
  return offset;
}

// Puts at end a name of up to length bytes that ends at its first NUL.
void AppendName(char* end, const unsigned char* name, size_t length) {
  size_t n = strnlen(reinterpret_cast<const char*>(name), length);
  std::memcpy(end, name, n);
  end[n] = '\0';
}

}  // namespace

int ExtractFloor(const char* indexPath, const char* outputFolder) {
  HANDLE index = CreateFileA(indexPath, GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
  if (index == INVALID_HANDLE_VALUE) return 1;
  unsigned char header[17];
  if (!ReadExactly(index, header, sizeof header)) return 2;
  unsigned count = header[15] | header[16] << 8;
  DWORD recordBytes = 20 * (count + 1);
  unsigned char* records = static_cast<unsigned char*>(std::malloc(recordBytes));
  if (records == nullptr || !ReadExactly(index, records, recordBytes)) return 2;
  CloseHandle(index);

  char path[MAX_PATH + 32];
  const char* slash = std::strrchr(indexPath, '\\');
  size_t folderLength = slash == nullptr ? 0 : static_cast<size_t>(slash - indexPath) + 1;
  std::memcpy(path, indexPath, folderLength);
  AppendName(path + folderLength, header, 15);
  HANDLE data =
      CreateFileA(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (data == INVALID_HANDLE_VALUE) return 3;

  DWORD largest = 0;
  for (unsigned k = 0; k < count; ++k) {
    DWORD size = OffsetOf(records, k + 1) - OffsetOf(records, k);
    if (size > largest) largest = size;
  }
  char* buffer = static_cast<char*>(std::malloc(largest + 1));
  if (buffer == nullptr) return 4;

  folderLength = std::strlen(outputFolder);
  std::memcpy(path, outputFolder, folderLength);
  for (unsigned k = 0; k < count; ++k) {
    DWORD offset = OffsetOf(records, k);
    DWORD size = OffsetOf(records, k + 1) - offset;
    AppendName(path + folderLength, records + 20 * k, 16);
    HANDLE out =
        CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (out == INVALID_HANDLE_VALUE) return 5;
    SetFilePointer(data, static_cast<LONG>(offset), nullptr, FILE_BEGIN);
    DWORD moved = 0;
    if (!ReadExactly(data, buffer, size) || !WriteFile(out, buffer, size, &moved, nullptr) ||
        moved != size) {
      return 6;
    }
    CloseHandle(out);
  }
  CloseHandle(data);
  std::free(buffer);
  std::free(records);
  return 0;
}
