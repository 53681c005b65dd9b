#pragma once
// Archives for compare's tests, built by their parts, and the texts its
// report names them by.
#include <string>
#include <vector>

#include "ArchiveCase.h"

// An archive by its parts: entries between bytes before and after, and bytes
// after the closing record.
struct Parts {
  std::string dataName = "PACK.DAT";
  std::vector<EntryBytes> entries = {{"TITLE.BMP", "bmp"}, {"OPEN.WAV", "wave"}, {"LAST", "lst"}};
  std::string closing = "END";
  std::string before = "<<";
  std::string after = ">>";
  std::string trailer = "tail";
};

ArchiveBytes Made(const Parts& parts);
std::string Sha256Hex(const std::string& bytes);
// A name field of 16 bytes, as hex.
std::string NameHex(const std::string& name);
