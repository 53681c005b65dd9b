// The format core's facts of Windows names from any name bytes, against a
// plain reading of Windows' rules, and the two programs' rules agreeing: the
// dialog program refuses exactly the entry names that zarv must rename.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Cp932.h"
#include "FuzzSupport.h"
#include "SafeName.h"
#include "WindowsNames.h"

namespace {

char32_t Upper(char32_t c) { return c >= U'a' && c <= U'z' ? c - U'a' + U'A' : c; }

// The part before the first dot, its trailing spaces left off, in upper case
// ASCII, is one of the devices.
bool IsDevice(const std::u32string& name) {
  std::u32string stem = name.substr(0, name.find(U'.'));
  while (!stem.empty() && stem.back() == U' ') stem.pop_back();
  for (char32_t& c : stem) c = Upper(c);
  for (const char32_t* device : {U"CON", U"PRN", U"AUX", U"NUL", U"CONIN$", U"CONOUT$"}) {
    if (stem == device) return true;
  }
  for (const char32_t* port : {U"COM", U"LPT"}) {
    for (char32_t digit = U'1'; digit <= U'9'; ++digit) {
      if (stem == std::u32string(port) + digit) return true;
    }
  }
  return false;
}

bool Refused(char32_t c) {
  return c < 0x20 || std::u32string(U"<>:\"/\\|?*").find(c) != std::u32string::npos;
}

// The dialog program's check of an entry name, once the name is decoded.
bool DialogRefuses(const std::u32string& decoded) {
  if (decoded.empty() || zarv::HoldsNoText(decoded)) return true;
  for (char32_t c : decoded) {
    if (hed::IsRefusedByWindows(c)) return true;
  }
  return hed::IsDroppedAtEnd(decoded.back()) || hed::IsDeviceName(decoded);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::u32string decoded = zarv::DecodeCp932(data, size);
  FUZZ_CHECK(hed::IsDeviceName(decoded) == IsDevice(decoded));
  for (char32_t c : decoded) {
    FUZZ_CHECK(hed::IsRefusedByWindows(c) == Refused(c));
    FUZZ_CHECK(hed::IsDroppedAtEnd(c) == (c == U'.' || c == U' '));
  }

  // The last part of a path: a suffix after its last separator or colon.
  const std::u32string_view last = hed::LastPathPart(decoded);
  FUZZ_CHECK(last.size() <= decoded.size());
  FUZZ_CHECK(decoded.compare(decoded.size() - last.size(), last.size(), last) == 0);
  FUZZ_CHECK(last.find_first_of(U"\\/:") == std::u32string_view::npos);
  if (last.size() < decoded.size()) {
    const char32_t before = decoded[decoded.size() - last.size() - 1];
    FUZZ_CHECK(before == U'\\' || before == U'/' || before == U':');
  }

  // Both programs take an entry name as it is, or neither does.
  const zarv::SafeName safe = zarv::MakeSafeName(decoded);
  FUZZ_CHECK(DialogRefuses(decoded) == (safe.renamed || zarv::HoldsNoText(decoded)));
  FUZZ_CHECK(!DialogRefuses(safe.name));
  return 0;
}
