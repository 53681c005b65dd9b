#include "SampleArchive.h"

#include <cstdio>
#include <cstring>

namespace {

const DWORD kChunk = 1 << 20;

// Every data byte follows from its position, so the output can be checked
// without keeping the data, and a byte taken from the wrong place shows.
DWORD WordAt(DWORD wordIndex) {
  DWORD h = wordIndex * 0x9E3779B1u;
  h ^= h >> 15;
  h *= 0x85EBCA77u;
  h ^= h >> 13;
  return h;
}

void FillExpected(DWORD position, char* out, DWORD length) {
  for (DWORD i = 0; i < length; ++i) {
    DWORD p = position + i;
    out[i] = static_cast<char>(WordAt(p >> 2) >> (8 * (p & 3)));
  }
}

DWORD SizeOf(unsigned k, DWORD minSize, DWORD maxSize) {
  return minSize + WordAt(k + 0x51ED27u) % (maxSize - minSize + 1);
}

std::string EntryName(unsigned k) {
  char name[17];
  std::snprintf(name, sizeof name, "E%05u.BIN", k);
  return name;
}

bool WriteAll(HANDLE file, const void* bytes, DWORD length) {
  DWORD written = 0;
  return WriteFile(file, bytes, length, &written, nullptr) && written == length;
}

HANDLE CreateForWriting(const std::string& path) {
  return CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

bool WriteIndex(const std::string& path, unsigned count, const std::vector<DWORD>& offsets) {
  std::vector<char> bytes(17 + 20 * (count + 1), 0);
  std::memcpy(bytes.data(), "A.DAT", 5);
  bytes[15] = static_cast<char>(count & 0xFF);
  bytes[16] = static_cast<char>(count >> 8);
  for (unsigned k = 0; k <= count; ++k) {
    char* record = bytes.data() + 17 + 20 * k;
    std::string name = k < count ? EntryName(k) : std::string("END");
    std::memcpy(record, name.data(), name.size());
    std::memcpy(record + 16, &offsets[k], 4);
  }
  HANDLE file = CreateForWriting(path);
  if (file == INVALID_HANDLE_VALUE) return false;
  bool ok = WriteAll(file, bytes.data(), static_cast<DWORD>(bytes.size()));
  CloseHandle(file);
  return ok;
}

}  // namespace

bool WriteSampleArchive(const std::string& folder,
                        unsigned count,
                        DWORD minSize,
                        DWORD maxSize,
                        const std::vector<unsigned>& prefixes) {
  std::vector<DWORD> offsets(count + 1, 0);
  std::string names;
  for (unsigned k = 0; k < count; ++k) {
    offsets[k + 1] = offsets[k] + SizeOf(k, minSize, maxSize);
    names += EntryName(k) + "\n";
  }

  HANDLE data = CreateForWriting(folder + "A.DAT");
  if (data == INVALID_HANDLE_VALUE) return false;
  std::vector<char> chunk(kChunk);
  bool ok = true;
  for (DWORD done = 0; ok && done < offsets[count];) {
    DWORD length = offsets[count] - done < kChunk ? offsets[count] - done : kChunk;
    FillExpected(done, chunk.data(), length);
    ok = WriteAll(data, chunk.data(), length);
    done += length;
  }
  CloseHandle(data);

  ok = ok && WriteIndex(folder + "A.HED", count, offsets);
  for (unsigned n : prefixes) {
    std::vector<DWORD> head(offsets.begin(), offsets.begin() + n + 1);
    ok = ok && WriteIndex(folder + "A" + std::to_string(n) + ".HED", n, head);
  }
  HANDLE list = CreateForWriting(folder + "names.txt");
  if (list == INVALID_HANDLE_VALUE) return false;
  ok = ok && WriteAll(list, names.data(), static_cast<DWORD>(names.size()));
  CloseHandle(list);
  return ok;
}

bool ReadSampleIndex(const std::string& indexPath, SampleIndex& index) {
  HANDLE file = CreateFileA(indexPath.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  std::vector<char> bytes(GetFileSize(file, nullptr));
  DWORD got = 0;
  bool ok = ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr) &&
            got == bytes.size() && got >= 37;
  CloseHandle(file);
  if (!ok) return false;

  index.dataName.assign(bytes.data(), strnlen(bytes.data(), 15));
  unsigned count = static_cast<unsigned char>(bytes[15]) | static_cast<unsigned char>(bytes[16]) << 8;
  if (bytes.size() < 17 + 20 * (count + 1u)) return false;
  index.entries.clear();
  for (unsigned k = 0; k < count; ++k) {
    const char* record = bytes.data() + 17 + 20 * k;
    SampleEntry entry;
    entry.name.assign(record, strnlen(record, 16));
    DWORD next = 0;
    std::memcpy(&entry.offset, record + 16, 4);
    std::memcpy(&next, record + 36, 4);
    entry.size = next - entry.offset;
    if (entry.size > index.largest) index.largest = entry.size;
    index.bytes += entry.size;
    index.entries.push_back(entry);
  }
  return true;
}

bool OutputMatches(const SampleIndex& index, const std::string& outputFolder) {
  std::vector<char> expected(kChunk);
  std::vector<char> actual(kChunk);
  for (const SampleEntry& entry : index.entries) {
    HANDLE file = CreateFileA((outputFolder + entry.name).c_str(), GENERIC_READ, 0, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    bool ok = GetFileSize(file, nullptr) == entry.size;
    for (DWORD done = 0; ok && done < entry.size;) {
      DWORD length = entry.size - done < kChunk ? entry.size - done : kChunk;
      DWORD got = 0;
      FillExpected(entry.offset + done, expected.data(), length);
      ok = ReadFile(file, actual.data(), length, &got, nullptr) && got == length &&
           std::memcmp(expected.data(), actual.data(), length) == 0;
      done += length;
    }
    CloseHandle(file);
    if (!ok) return false;
  }
  return true;
}

bool TruncateOutputs(const SampleIndex& index, const std::string& outputFolder) {
  for (const SampleEntry& entry : index.entries) {
    HANDLE file = CreateForWriting(outputFolder + entry.name);
    if (file == INVALID_HANDLE_VALUE) return false;
    CloseHandle(file);
  }
  return true;
}
