#include "HostileNames.h"

namespace hostile {

// Shift-JIS characters without case whose trail bytes look like ASCII: 表 ソ
// 能 十 申 (trail 0x5C, a backslash), ポ (0x7C, a bar), あ 亜 日 本, and the
// half-width katakana ｱ ﾝ (single bytes).
static const char* const SJIS_CHARACTERS[] = {
    "\x95\x5C", "\x83\x5C", "\x94\x5C", "\x8F\x5C", "\x90\x5C", "\x83\x7C",
    "\x82\xA0", "\x88\x9F", "\x93\xFA", "\x96\x7B", "\xB1",     "\xDD",
};
static const char* const EXTENSIONS[] = {".BMP", ".WAV", ".TXT", ".dat", ".HED", ".b", ""};
static const char* const DEVICES[] = {"CON",  "PRN",    "AUX",     "NUL",  "COM1", "COM9", "LPT1",
                                      "LPT5", "CONIN$", "CONOUT$", "COM0", "LPT",  "CONX", "NULL"};
// Bytes that are no character of code page 932 wherever they stand.
static const char* const NO_TEXT[] = {"\xA0", "\xFD", "\xFE", "\xFF", "\x81\x7F", "\x9F\x20"};
// Bytes a file name never holds on Windows.
static const char FORBIDDEN[] = {'<', '>', '"', '|', '?', '*', ':', '\x01', '\x09', '\x1F'};

static Bytes AsciiWord(Random& random, std::uint32_t length) {
  static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_-";
  Bytes word;
  for (std::uint32_t i = 0; i < length; ++i) word += letters[random.Below(sizeof(letters) - 1)];
  return word;
}

static Bytes SjisWord(Random& random, std::uint32_t characters) {
  Bytes word;
  for (std::uint32_t i = 0; i < characters; ++i) {
    word += random.Percent(20) ? AsciiWord(random, 1) : Bytes(random.Pick(SJIS_CHARACTERS));
  }
  return word;
}

static Bytes WithCutLeadByte(Random& random) {
  // A name of 16 bytes that ends inside a double-byte character, or a lead
  // byte right before the NUL.
  if (random.Percent(50)) return AsciiWord(random, 15) + random.Pick(SJIS_CHARACTERS);
  return AsciiWord(random, 1 + random.Below(6)) +
         Bytes(1, static_cast<char>(0x81 + random.Below(0x1F)));
}

static Bytes AnyPlainName(Random& random) {
  switch (random.Below(8)) {
    case 0:
      return SjisWord(random, 1 + random.Below(4)) + random.Pick(EXTENSIONS);
    case 1:
      return AsciiWord(random, 12 + random.Below(8));  // cut to the field's 16 bytes
    case 2:
      return " " + AsciiWord(random, 1 + random.Below(4));
    default:
      return AsciiWord(random, 1 + random.Below(8)) + random.Pick(EXTENSIONS);
  }
}

static bool IsAsciiDevice(const Bytes& name) {
  Bytes base = name.substr(0, name.find('.'));
  for (char& ch : base) ch = static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 0x20 : ch);
  for (const char* device : {"CON", "PRN", "AUX", "NUL"}) {
    if (base == device) return true;
  }
  return base.size() == 4 && (base.compare(0, 3, "COM") == 0 || base.compare(0, 3, "LPT") == 0) &&
         base[3] >= '1' && base[3] <= '9';
}

Bytes PlainName(Random& random) {
  // A word drawn at random may spell a device, which no file can be named.
  const Bytes name = AnyPlainName(random);
  return IsAsciiDevice(name) ? "_" + name : name;
}

Bytes HostileName(Random& random) {
  const Bytes word = AsciiWord(random, 1 + random.Below(5));
  switch (random.Below(9)) {
    case 0: {
      static const char* const traversal[] = {"..", ".",     "..\\", "../",  "\\", "/",
                                              "C:", "sub\\", "sub/", "\\\\", ".\\"};
      const Bytes lead = random.Pick(traversal);
      return random.Percent(70) && lead.size() > 2 ? lead + word : lead;
    }
    case 1: {
      Bytes device = CaseVariant(random, random.Pick(DEVICES));
      if (random.Percent(30)) device += Bytes(1 + random.Below(2), ' ');
      if (random.Percent(60)) device += random.Pick(EXTENSIONS);
      return device;
    }
    case 2: {
      static const char* const ends[] = {".", " ", ". .", "..", " ."};
      return word + random.Pick(ends);
    }
    case 3:
      return word + Bytes(1, random.Pick(FORBIDDEN)) + AsciiWord(random, random.Below(3));
    case 4:
      return word + random.Pick(NO_TEXT) + AsciiWord(random, random.Below(3));
    case 5:
      return WithCutLeadByte(random);
    case 6:
      return Bytes();
    case 7:
      return Bytes(1, '\x80') + word;  // a byte Wine reads as U+0080
    default:
      return word + "\\" + SjisWord(random, 1);
  }
}

Bytes DataFileName(Random& random) {
  switch (random.Below(16)) {
    case 0:
      return AsciiWord(random, 15);
    case 1:
      return "DATAFILE.ABCDEF";
    case 2:
      return CaseVariant(random, random.Percent(50) ? "NUL" : "com1.dat");
    case 3:
      return "sub\\" + CaseVariant(random, "nul.dat");
    case 4:
      return AsciiWord(random, 3) + random.Pick(NO_TEXT);
    case 5:
      return SjisWord(random, 1 + random.Below(3)) + ".DAT";
    case 6:
      return "sub\\" + AsciiWord(random, 1 + random.Below(4)) + ".DAT";
    case 7:
      return "..\\" + AsciiWord(random, 1 + random.Below(4)) + ".DAT";
    case 8:
      return Bytes();
    default:
      return random.Percent(50) ? Bytes("PACK.DAT")
                                : AsciiWord(random, 1 + random.Below(8)) + ".DAT";
  }
}

static bool IsLeadByte(char ch) {
  const unsigned char byte = static_cast<unsigned char>(ch);
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

static char AsciiUpper(char ch) {
  return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 0x20) : ch;
}

Bytes CaseVariant(Random& random, const Bytes& name) {
  Bytes variant = name;
  for (std::size_t i = 0; i < variant.size(); ++i) {
    const char ch = variant[i];
    // The trail byte of a double-byte character is no letter.
    if (IsLeadByte(ch)) {
      ++i;
    } else if (((ch | 0x20) >= 'a' && (ch | 0x20) <= 'z') && random.Percent(50)) {
      variant[i] = static_cast<char>(ch ^ 0x20);
    }
  }
  return variant;
}

Bytes FieldText(const Bytes& field, std::size_t width) {
  const Bytes cut = field.substr(0, width);
  return cut.substr(0, cut.find('\0'));
}

Bytes Garbage(Random& random, std::size_t length) {
  Bytes bytes;
  for (std::size_t i = 0; i < length; ++i) bytes += static_cast<char>(random.Below(256));
  return bytes;
}

bool SameIgnoringAsciiCase(const Bytes& a, const Bytes& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (IsLeadByte(a[i]) && i + 1 < a.size()) {
      // A double-byte character has no case; its trail byte may look like a letter.
      if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
      ++i;
    } else if (AsciiUpper(a[i]) != AsciiUpper(b[i])) {
      return false;
    }
  }
  return true;
}

}  // namespace hostile
