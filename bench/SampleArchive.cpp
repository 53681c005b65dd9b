#include "SampleArchive.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "ArchiveEntry.h"

namespace {

const DWORD kChunk = 1 << 20;

// Every data byte follows from its position, so a byte taken from the wrong
// place, or left zero, shows.
DWORD Mix(DWORD value) {
  DWORD h = value * 0x9E3779B1u;
  h ^= h >> 15;
  h *= 0x85EBCA77u;
  h ^= h >> 13;
  return h;
}

void FillData(DWORD position, char* out, DWORD length) {
  for (DWORD i = 0; i < length; ++i) {
    DWORD p = position + i;
    // Four neighbouring bytes share one mixed word, lowest byte first: position 6 takes bits 16 to
    // 23 of Mix(1). The value depends on the position alone, so chunk borders leave no trace in
    // the data.
    out[i] = static_cast<char>(Mix(p >> 2) >> (8 * (p & 3)));
  }
}

std::string EntryName(unsigned k) {
  // Sixteen characters, the width of the name field, and a NUL; k = 7 gives "E00007.BIN".
  char name[17];
  std::snprintf(name, sizeof name, "E%05u.BIN", k);
  return name;
}

bool WriteWholeFile(const std::string& path, const char* bytes, DWORD length) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  bool ok = WriteFile(file, bytes, length, &written, nullptr) && written == length;
  CloseHandle(file);
  return ok;
}

bool WriteIndex(const std::string& folder, const std::string& name, unsigned count,
                const std::vector<DWORD>& offsets) {
  // The zero fill pads every name with NULs, so only the characters themselves are copied in
  // below.
  std::vector<char> bytes(17 + 20 * (count + 1), 0);
  std::memcpy(bytes.data(), "A.DAT", 5);
  // Low byte first in two bytes, so 300 becomes 0x2C, 0x01 and a count can be at most 65,535.
  bytes[15] = static_cast<char>(count & 0xFF);
  bytes[16] = static_cast<char>(count >> 8);
  DWORD largest = 0;
  for (unsigned k = 0; k <= count; ++k) {
    char* record = bytes.data() + 17 + 20 * k;
    // The record after the last entry carries the total data length as its offset, so every
    // entry's size is the difference of two neighbouring offsets.
    std::string entryName = k < count ? EntryName(k) : std::string("END");
    std::memcpy(record, entryName.data(), entryName.size());
    std::memcpy(record + 16, &offsets[k], 4);
    if (k < count && offsets[k + 1] - offsets[k] > largest) largest = offsets[k + 1] - offsets[k];
  }
  // The run's table has a slot for every record and one for the data file's length.
  std::printf("INDEX %s %u %lu %lu %lu\n", name.c_str(), count,
              static_cast<unsigned long>(offsets[count]), static_cast<unsigned long>(largest),
              static_cast<unsigned long>((count + 2) * sizeof(ArchiveEntry)));
  return WriteWholeFile(folder + name, bytes.data(), static_cast<DWORD>(bytes.size()));
}

}  // namespace

bool WriteSampleArchive(const char* folder, unsigned count, DWORD minSize, DWORD maxSize,
                        const std::vector<unsigned>& prefixes) {
  std::string base = folder;
  if (!base.empty() && base.back() != '\\') base += '\\';
  std::vector<DWORD> offsets(count + 1, 0);
  std::string names;
  for (unsigned k = 0; k < count; ++k) {
    offsets[k + 1] = offsets[k] + minSize + Mix(k + 0x51ED27u) % (maxSize - minSize + 1);
    names += EntryName(k) + "\n";
  }

  HANDLE data = CreateFileA((base + "A.DAT").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (data == INVALID_HANDLE_VALUE) return false;
  std::vector<char> chunk(kChunk);
  bool ok = true;
  for (DWORD done = 0; ok && done < offsets[count];) {
    DWORD length = offsets[count] - done < kChunk ? offsets[count] - done : kChunk;
    FillData(done, chunk.data(), length);
    DWORD written = 0;
    ok = WriteFile(data, chunk.data(), length, &written, nullptr) && written == length;
    done += length;
  }
  CloseHandle(data);

  ok = ok && WriteIndex(base, "A.HED", count, offsets);
  for (unsigned n : prefixes) {
    if (n > count) return false;
    std::vector<DWORD> head(offsets.begin(), offsets.begin() + n + 1);
    ok = ok && WriteIndex(base, "A" + std::to_string(n) + ".HED", n, head);
  }
  return ok && WriteWholeFile(base + "names.txt", names.data(), static_cast<DWORD>(names.size()));
}
