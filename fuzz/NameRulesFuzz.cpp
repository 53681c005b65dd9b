// The name rules from any name bytes: decoded, made safe, numbered and
// encoded back, a name never becomes a device, a path or a name Windows
// refuses, and a name the rules kept encodes back to the bytes it came from.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "CaseFold.h"
#include "Cp932.h"
#include "FuzzSupport.h"
#include "SafeName.h"
#include "Utf8.h"
#include "WindowsNames.h"

static bool RefusedByWindows(char32_t character) {
  return character <= 0x1F || character == zarv::NO_TEXT ||
         std::u32string_view(U"<>:\"/\\|?*").find(character) != std::u32string_view::npos;
}

static bool HoldsRepeatedCodes(const std::uint8_t* bytes, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t byte = bytes[i];
    if (byte == 0x87 || byte == 0xED || byte == 0xEE || (byte >= 0xFA && byte <= 0xFC)) return true;
    if (zarv::IsCp932LeadByte(byte)) ++i;
  }
  return false;
}

// What every file name zarv gives must be.
static void CheckPlainName(const std::u32string& name) {
  FUZZ_CHECK(!name.empty());
  FUZZ_CHECK(!hed::IsDeviceName(name));
  for (char32_t character : name) FUZZ_CHECK(!RefusedByWindows(character));
  FUZZ_CHECK(name.back() != U'.' && name.back() != U' ');
  FUZZ_CHECK(name != U"." && name != U"..");
  // As UTF-8 it is the same name again.
  FUZZ_CHECK(zarv::DecodeUtf8(zarv::EncodeUtf8(name)) == name);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte picks the number a repeated name gets.
  const std::uint32_t number = 2u + data[0] * 977u;
  const std::u32string decoded = zarv::DecodeCp932(data + 1, size - 1);
  FUZZ_CHECK(decoded.size() <= size - 1);
  FUZZ_CHECK(zarv::HoldsNoText(decoded) == (decoded.find(zarv::NO_TEXT) != std::u32string::npos));

  const zarv::SafeName safe = zarv::MakeSafeName(decoded);
  CheckPlainName(safe.name);
  CheckPlainName(zarv::NumberedName(safe.name, number));
  FUZZ_CHECK(zarv::NumberedName(safe.name, number) != safe.name);
  // Making a safe name safe again changes nothing.
  const zarv::SafeName again = zarv::MakeSafeName(safe.name);
  FUZZ_CHECK(again.name == safe.name && !again.renamed);
  // Case folding is one name for both cases.
  FUZZ_CHECK(zarv::FoldCase(zarv::FoldCase(safe.name)) == zarv::FoldCase(safe.name));

  if (!safe.renamed) {
    FUZZ_CHECK(safe.name.size() == decoded.size());
    for (std::size_t i = 0; i < decoded.size(); ++i) {
      FUZZ_CHECK(safe.name[i] == (decoded[i] == zarv::NO_TEXT ? U'_' : decoded[i]));
    }
  }
  if (!safe.renamed && !zarv::HoldsNoText(decoded) &&
      std::memchr(data + 1, 0, size - 1) == nullptr) {
    std::string bytes;
    char32_t refused = 0;
    FUZZ_CHECK(zarv::EncodeCp932(safe.name, &bytes, &refused));
    FUZZ_CHECK(zarv::DecodeCp932(reinterpret_cast<const unsigned char*>(bytes.data()),
                                 bytes.size()) == safe.name);
    // Rows 0x87, 0xED, 0xEE and 0xFA-0xFC repeat characters found elsewhere:
    // Windows encodes each to one of its codes only.
    if (!HoldsRepeatedCodes(data + 1, size - 1)) {
      FUZZ_CHECK(bytes == std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    }
  }
  return 0;
}
