#include "Floor.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>

namespace {

const DWORD kBuffer = 1 << 20;

bool ReadExactly(HANDLE file, void* bytes, DWORD length) {
  DWORD got = 0;
  // ReadFile also succeeds when the file ends early, so the byte count has to be compared as well.
  return ReadFile(file, bytes, length, &got, nullptr) && got == length;
}

DWORD OffsetOf(const unsigned char* records, unsigned k) {
  DWORD offset;
  // The offset follows the 16 name bytes of a 20-byte record: that of record 2 lies at byte 56.
  std::memcpy(&offset, records + 20 * k + 16, 4);
  return offset;
}

// Puts at end a name of up to length bytes that ends at its first NUL.
void AppendName(char* end, const unsigned char* name, size_t length) {
  size_t n = strnlen(reinterpret_cast<const char*>(name), length);
  std::memcpy(end, name, n);
  end[n] = '\0';
}

// The bytes [start, start + held) of the data file, read ahead of the entries
// that need them; the file's position is always start + held.
struct Window {
  HANDLE data;
  char* bytes;
  DWORD start;
  DWORD held;
};

// Makes the window begin at offset and hold as much as the buffer takes: the
// bytes it holds from offset on stay (moved to the front), the rest is read.
bool Refill(Window* window, DWORD offset) {
  DWORD kept = 0;
  if (offset >= window->start && offset < window->start + window->held) {
    kept = window->start + window->held - offset;
    std::memmove(window->bytes, window->bytes + (offset - window->start), kept);
  } else if (offset != window->start + window->held) {
    SetFilePointer(window->data, static_cast<LONG>(offset), nullptr, FILE_BEGIN);
  }
  window->start = offset;
  window->held = kept;
  while (window->held < kBuffer) {
    DWORD got = 0;
    if (!ReadFile(window->data, window->bytes + window->held, kBuffer - window->held, &got,
                  nullptr)) {
      return false;
    }
    if (got == 0) break;
    window->held += got;
  }
  return window->held > kept;
}

// Writes the data file's bytes [offset, offset + size) to out.
bool WriteEntry(Window* window, DWORD offset, DWORD size, HANDLE out) {
  while (size > 0) {
    DWORD end = window->start + window->held;
    bool inside = offset >= window->start && offset < end;
    // An entry that fits the buffer is written whole, in one call.
    if (!inside || (size <= kBuffer && end - offset < size)) {
      if (!Refill(window, offset)) return false;
      end = window->start + window->held;
    }
    DWORD length = end - offset < size ? end - offset : size;
    DWORD moved = 0;
    if (!WriteFile(out, window->bytes + (offset - window->start), length, &moved, nullptr) ||
        moved != length) {
      return false;
    }
    offset += length;
    size -= length;
  }
  return true;
}

}  // namespace

int ExtractFloor(const char* indexPath, const char* outputFolder, bool keep) {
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

  Window window = {data, static_cast<char*>(std::malloc(kBuffer)), 0, 0};
  if (window.bytes == nullptr) return 4;

  folderLength = std::strlen(outputFolder);
  std::memcpy(path, outputFolder, folderLength);
  for (unsigned k = 0; k < count; ++k) {
    DWORD offset = OffsetOf(records, k);
    DWORD size = OffsetOf(records, k + 1) - offset;
    AppendName(path + folderLength, records + 20 * k, 16);
    HANDLE out = CreateFileA(path, GENERIC_WRITE, 0, nullptr, keep ? OPEN_ALWAYS : CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (out == INVALID_HANDLE_VALUE) return 5;
    if (!WriteEntry(&window, offset, size, out) || (keep && !SetEndOfFile(out))) return 6;
    CloseHandle(out);
  }
  CloseHandle(data);
  std::free(window.bytes);
  std::free(records);
  return 0;
}
