// Reads the resources of the built Zarvetto.exe back from the file and checks
// them against what the program and its users see. Runs under code page 932.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Set by main before the tests run; the fixture loads the module from it and the version test
// reads the file by it.
const char* exePath = nullptr;
// 0x0411, the same language the version block's table key and translation carry.
const WORD kJapanese = MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT);

// Bytes as the ANSI interfaces hand them over, for readable failure messages.
std::string Hex(const std::string& bytes) {
  std::string out;
  char part[4];
  for (unsigned char c : bytes) {
    // Two digits, a space and the NUL fill part exactly. The unsigned loop variable keeps a byte
    // such as 0x8F at two digits instead of a sign-extended number.
    wsprintfA(part, "%02X ", c);
    out += part;
  }
  return out;
}

class ExecutableResources : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // As a data file the program is mapped for its resources without its code being run.
    module = LoadLibraryExA(exePath, nullptr, LOAD_LIBRARY_AS_DATAFILE);
  }
  static void TearDownTestSuite() { FreeLibrary(module); }

  // A failed load leaves module null, and this check then fails each test before its body starts.
  void SetUp() override { ASSERT_NE(module, nullptr) << "cannot load " << exePath; }

  // The resource's bytes in its Japanese version; empty when there is none.
  static std::string Resource(LPCSTR type, LPCSTR name) {
    HRSRC found = FindResourceExA(module, type, name, kJapanese);
    if (found == nullptr) return std::string();
    const char* data = static_cast<const char*>(LockResource(LoadResource(module, found)));
    // The size is given because resource bytes may contain zeros. The copy belongs to the caller
    // and stays valid after the module is freed.
    return std::string(data, SizeofResource(module, found));
  }

  static HMODULE module;
};

HMODULE ExecutableResources::module = nullptr;

// --- dialog templates ------------------------------------------------------

struct DialogItem {
  DWORD style;
  DWORD exStyle;
  short x, y, cx, cy;
  // The extended form stores 32 bits. The classic form's 16 bits are widened without a sign, so an
  // id of 0xFFFF stays 0xFFFF.
  DWORD id;
  WORD classAtom;    // 0x80 button, 0x82 static
  std::string text;  // in the ANSI code page; empty when the text is an ordinal
  WORD textOrdinal;  // a resource number given as the text, 0 otherwise
};

// ParseDialog starts from zeros, so fields a template does not store stay 0 or empty: helpId,
// weight, italic and charset in the classic form, the font fields without DS_SETFONT.
struct DialogTemplate {
  bool extended;
  DWORD helpId;
  DWORD exStyle;
  DWORD style;
  short x, y, cx, cy;
  std::string menu, windowClass, caption;
  WORD pointSize;
  WORD weight;
  BYTE italic, charset;
  std::string typeface;
  std::vector<DialogItem> items;
};

// Walks a template word by word, in the layout of the classic and the extended form.
class TemplateReader {
 public:
  explicit TemplateReader(const std::string& bytes) : m_bytes(bytes) {}

  // Past the end it yields 0 but still moves on. A template cut short thus reads as zeros, and the
  // loop in Text comes to an end. The copy by memcpy allows any alignment.
  WORD Word() {
    WORD w = 0;
    if (m_pos + 2 <= m_bytes.size()) std::memcpy(&w, m_bytes.data() + m_pos, 2);
    m_pos += 2;
    return w;
  }
  DWORD Dword() {
    // The low word is read in a statement of its own because the order in which two calls inside
    // one expression run is not fixed.
    const WORD low = Word();
    return MAKELONG(low, Word());
  }
  BYTE Byte() { return m_pos < m_bytes.size() ? static_cast<BYTE>(m_bytes[m_pos++]) : 0; }
  // Counts from the template's first byte: position 41 moves to 44, and 44 stays.
  void AlignDword() { m_pos = (m_pos + 3) & ~static_cast<size_t>(3); }

  std::string Text() {
    std::wstring wide;
    // The loop also consumes the closing zero, so the position is then at the next field.
    for (WORD w = Word(); w != 0; w = Word()) wide += static_cast<wchar_t>(w);
    if (wide.empty()) return std::string();
    // With -1 as the input length the result counts the closing NUL: three ASCII letters give 4,
    // and the resize below drops the extra byte.
    int length = WideCharToMultiByte(CP_ACP, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_ACP, 0, wide.c_str(), -1, &text[0], length, nullptr, nullptr);
    text.resize(static_cast<size_t>(length - 1));
    return text;
  }
  // A name or an ordinal: 0 for none, 0xFFFF and a number, or a string.
  std::string NameOrOrdinal(WORD* ordinal) {
    *ordinal = 0;
    // The first word may already be the first character of a string, so the position is put back
    // before Text reads it.
    const size_t start = m_pos;
    const WORD first = Word();
    if (first == 0) return std::string();
    if (first == 0xFFFF) {
      *ordinal = Word();
      return std::string();
    }
    m_pos = start;
    return Text();
  }

 private:
  // A reference, so the string must outlive the reader. In ParseDialog it does, even when the
  // argument is a temporary from Resource.
  const std::string& m_bytes;
  size_t m_pos = 0;
};

// Reads the fields strictly in stored order; one field skipped or read at the wrong width would
// shift everything behind it.
DialogTemplate ParseDialog(const std::string& bytes) {
  TemplateReader in(bytes);
  DialogTemplate d = {};
  WORD ordinal;
  const WORD first = in.Word();
  const WORD second = in.Word();
  // The extended form begins with the words 1 and 0xFFFF. In the classic form the same four bytes
  // are the style.
  d.extended = first == 1 && second == 0xFFFF;
  if (d.extended) {
    d.helpId = in.Dword();
    // The extended form puts the extended style before the style, the classic form after it. The
    // controls below differ in the same way.
    d.exStyle = in.Dword();
    d.style = in.Dword();
  } else {
    // The low word comes first: 0x00C0 and 0x80C8 make the style 0x80C800C0.
    d.style = MAKELONG(first, second);
    d.exStyle = in.Dword();
  }
  const WORD count = in.Word();
  // Coordinates are signed 16-bit values, so a word such as 0xFFFF becomes -1.
  d.x = static_cast<short>(in.Word());
  d.y = static_cast<short>(in.Word());
  d.cx = static_cast<short>(in.Word());
  d.cy = static_cast<short>(in.Word());
  d.menu = in.NameOrOrdinal(&ordinal);
  d.windowClass = in.NameOrOrdinal(&ordinal);
  d.caption = in.Text();
  // The font fields are present just when the style has this bit. Reading them without it would
  // take the first control's bytes for a font.
  if (d.style & DS_SETFONT) {
    d.pointSize = in.Word();
    if (d.extended) {
      d.weight = in.Word();
      d.italic = in.Byte();
      d.charset = in.Byte();
    }
    d.typeface = in.Text();
  }
  for (WORD i = 0; i < count; ++i) {
    // Each control starts on a four-byte boundary, while the texts before it can end on any even
    // position.
    in.AlignDword();
    DialogItem item = {};
    DWORD itemHelpId = 0;
    if (d.extended) {
      itemHelpId = in.Dword();
      item.exStyle = in.Dword();
      item.style = in.Dword();
    } else {
      item.style = in.Dword();
      item.exStyle = in.Dword();
    }
    item.x = static_cast<short>(in.Word());
    item.y = static_cast<short>(in.Word());
    item.cx = static_cast<short>(in.Word());
    item.cy = static_cast<short>(in.Word());
    item.id = d.extended ? in.Dword() : in.Word();
    // A class given as a string leaves classAtom at 0, as the progress bar's row expects.
    in.NameOrOrdinal(&item.classAtom);
    item.text = in.NameOrOrdinal(&item.textOrdinal);
    const WORD extra = in.Word();
    // The ASSERT macros return without a value and cannot stand in a function that returns a
    // template, so a failure is recorded here and parsing goes on.
    EXPECT_EQ(itemHelpId, 0u) << "control " << i;
    EXPECT_EQ(extra, 0u) << "control " << i;
    for (WORD skip = 0; skip < extra; skip += 2) in.Word();
    d.items.push_back(item);
  }
  return d;
}

void ExpectItems(const std::vector<DialogItem>& actual, const std::vector<DialogItem>& expected) {
  // Keeps the loop from indexing past the shorter list. It leaves this helper, not the test that
  // called it.
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    // Counts from 1, while the messages in ParseDialog count the controls from 0.
    SCOPED_TRACE("control " + std::to_string(i + 1));
    const DialogItem& a = actual[i];
    const DialogItem& e = expected[i];
    EXPECT_EQ(a.classAtom, e.classAtom);
    EXPECT_EQ(a.id, e.id);
    EXPECT_EQ(a.text, e.text) << Hex(a.text);
    EXPECT_EQ(a.textOrdinal, e.textOrdinal);
    EXPECT_EQ(a.style, e.style) << std::hex << a.style;
    EXPECT_EQ(a.exStyle, e.exStyle);
    EXPECT_EQ(a.x, e.x);
    EXPECT_EQ(a.y, e.y);
    EXPECT_EQ(a.cx, e.cx);
    EXPECT_EQ(a.cy, e.cy);
  }
}

const WORD kButton = 0x80;
const WORD kStatic = 0x82;

// What the dialogs share: placed at 0,0 for the program to centre, no menu,
// the system's dialog class, 9 point "ＭＳ Ｐゴシック" (full-width letters).
void ExpectFrame(const DialogTemplate& d, DWORD style, DWORD exStyle, short cx, short cy) {
  EXPECT_EQ(d.style, style) << std::hex << d.style;
  EXPECT_EQ(d.exStyle, exStyle) << std::hex << d.exStyle;
  EXPECT_EQ(d.x, 0);
  EXPECT_EQ(d.y, 0);
  EXPECT_EQ(d.cx, cx);
  EXPECT_EQ(d.cy, cy);
  EXPECT_EQ(d.menu, "");
  EXPECT_EQ(d.windowClass, "");
  EXPECT_EQ(d.pointSize, 9);
  EXPECT_EQ(d.typeface, "\x82\x6C\x82\x72\x20\x82\x6F\x83\x53\x83\x56\x83\x62\x83\x4E")
      << Hex(d.typeface);
}

TEST_F(ExecutableResources, MainDialogIsTheExtendedTemplateWithExitFirstInTabOrder) {
  const DialogTemplate d = ParseDialog(Resource(RT_DIALOG, MAKEINTRESOURCEA(102)));
  EXPECT_TRUE(d.extended);
  EXPECT_EQ(d.helpId, 0u);
  ExpectFrame(d, 0x90C800C0, WS_EX_APPWINDOW, 98, 28);
  EXPECT_EQ(d.caption, "Zarvetto");
  EXPECT_EQ(d.weight, 0);
  EXPECT_EQ(d.italic, 0);
  EXPECT_EQ(d.charset, DEFAULT_CHARSET);
  ExpectItems(d.items, {
                           {0x50010001, 0, 54, 7, 36, 14, IDOK, kButton, "　終了(&X)　", 0},
                           {0x50010000, 0, 7, 7, 36, 14, 1000, kButton, "　展開(&E)　", 0},
                       });
}

// Hidden until the program has placed it; the name line and the count are
// filled in by the program, the bar is the common controls' one.
TEST_F(ExecutableResources, ProgressDialogHasTheMainDialogsFontTheBarAndTheAbortButton) {
  const DialogTemplate main = ParseDialog(Resource(RT_DIALOG, MAKEINTRESOURCEA(102)));
  const DialogTemplate d = ParseDialog(Resource(RT_DIALOG, MAKEINTRESOURCEA(103)));
  EXPECT_TRUE(d.extended);
  ExpectFrame(d, 0x80C800C0, 0, 200, 62);
  EXPECT_EQ(d.weight, main.weight);
  EXPECT_EQ(d.italic, main.italic);
  EXPECT_EQ(d.charset, main.charset);
  EXPECT_EQ(d.caption, "\x89\xF0\x93\x80\x92\x86") << Hex(d.caption);
  ExpectItems(d.items,
              {
                  {0x50000080, 0, 7, 7, 186, 8, 1001, kStatic, "", 0},
                  {0x50800000, 0, 7, 18, 186, 10, 1002, 0, "", 0},
                  {0x50000080, 0, 7, 33, 120, 8, 1003, kStatic, "", 0},
                  {0x50010001, 0, 143, 41, 50, 14, IDCANCEL, kButton, "\x92\x86\x8E\x7E", 0},
              });
}

TEST_F(ExecutableResources, VersionDialogIsTheClassicTemplateWithTheIconAndFourLines) {
  const DialogTemplate d = ParseDialog(Resource(RT_DIALOG, MAKEINTRESOURCEA(100)));
  EXPECT_FALSE(d.extended);
  ExpectFrame(d, 0x80C800C0, 0, 217, 55);
  EXPECT_EQ(d.caption, "\xCA\xDE\xB0\xBC\xDE\xAE\xDD\x8F\xEE\x95\xF1 Zarvetto") << Hex(d.caption);
  ASSERT_EQ(d.items.size(), 5u);
  const std::string notice = d.items[2].text;
  const std::string credit = d.items[4].text;
  ExpectItems(d.items, {
                           {0x50000003, 0, 11, 17, 20, 20, 0xFFFF, kStatic, "", 128},
                           {0x50020080, 0, 40, 10, 123, 8, 0xFFFF, kStatic,
                            "Kirinvale DAT展開ユーティリティ", 0},
                           {0x50020000, 0, 40, 24, 119, 8, 0xFFFF, kStatic, notice, 0},
                           {0x50030001, 0, 178, 7, 32, 14, IDOK, kButton, "OK", 0},
                           {0x50020000, 0, 40, 39, 124, 8, 0xFFFF, kStatic, credit, 0},
                       });
  EXPECT_FALSE(notice.empty());
  EXPECT_FALSE(credit.empty());
}

// --- string, icon, version block --------------------------------------------

TEST_F(ExecutableResources, VersionMenuStringKeepsHalfWidthKatakanaAsSingleBytes) {
  char text[256] = {};
  // The length excludes the NUL and is 0 when the string does not exist, which then compares as an
  // empty text.
  const int length = LoadStringA(module, 101, text, sizeof text);
  EXPECT_EQ(std::string(text, static_cast<size_t>(length)),
            "\xCA\xDE\xB0\xBC\xDE\xAE\xDD\x8F\xEE\x95\xF1(Zarvetto) (&A)...")
      << Hex(text);
  // Strings 96 to 111 are one block, stored in Japanese.
  EXPECT_FALSE(Resource(RT_STRING, MAKEINTRESOURCEA(101 / 16 + 1)).empty());
}

#pragma pack(push, 2)
// Packed to 14 bytes as the resource stores it. With the usual alignment the structure would take
// 16, and entries after the first would be read from the wrong place.
struct GroupIconEntry {
  BYTE width, height, colorCount, reserved;
  WORD planes, bitCount;
  DWORD bytesInRes;
  WORD id;
};
#pragma pack(pop)

TEST_F(ExecutableResources, IconGroupHoldsFiveImagesInOrderWithMatchingBitmaps) {
  const std::string group = Resource(RT_GROUP_ICON, MAKEINTRESOURCEA(128));
  // The three header words must exist before they are copied.
  ASSERT_GE(group.size(), 6u);
  WORD header[3];
  std::memcpy(header, group.data(), sizeof header);
  EXPECT_EQ(header[0], 0);
  // Type 1 stands for icons; the word after it is the number of images.
  EXPECT_EQ(header[1], 1);
  ASSERT_EQ(header[2], 5);
  // 6 + 5 * 14 = 76 bytes. This also keeps each entry read in the loop inside the group.
  ASSERT_EQ(group.size(), 6 + 5 * sizeof(GroupIconEntry));

  struct Expected {
    int size, bits;
  };
  // Matched by position, so the same images in another order fail.
  const Expected expected[] = {{32, 4}, {16, 4}, {32, 8}, {48, 8}, {32, 1}};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE("image " + std::to_string(i + 1));
    GroupIconEntry entry;
    std::memcpy(&entry, group.data() + 6 + i * sizeof entry, sizeof entry);
    EXPECT_EQ(entry.width, expected[i].size);
    EXPECT_EQ(entry.height, expected[i].size);
    EXPECT_EQ(entry.bitCount, expected[i].bits);
    EXPECT_EQ(entry.planes, 1);

    // The image itself must be what its entry says.
    const std::string image = Resource(RT_ICON, MAKEINTRESOURCEA(entry.id));
    // Stops the test here, since the header copied next would otherwise come from an image that is
    // not the one described.
    ASSERT_EQ(image.size(), entry.bytesInRes);
    ASSERT_GE(image.size(), sizeof(BITMAPINFOHEADER));
    BITMAPINFOHEADER bitmap;
    std::memcpy(&bitmap, image.data(), sizeof bitmap);
    EXPECT_EQ(bitmap.biWidth, expected[i].size);
    // An icon's bitmap header counts the colour rows and the mask rows together: 64 for an image
    // of 32.
    EXPECT_EQ(bitmap.biHeight, 2 * expected[i].size);
    EXPECT_EQ(bitmap.biBitCount, expected[i].bits);
  }
}

// The caller passes the address of its int as the last argument. Returning TRUE keeps the
// enumeration going; FALSE would end it early and leave the count too low.
BOOL CALLBACK CountName(HMODULE, LPCSTR, LPSTR, LONG_PTR count) {
  ++*reinterpret_cast<int*>(count);
  return TRUE;
}

TEST_F(ExecutableResources, IconGroupIsTheOnlyOne) {
  int groups = 0;
  EnumResourceNamesA(module, RT_GROUP_ICON, CountName, reinterpret_cast<LONG_PTR>(&groups));
  EXPECT_EQ(groups, 1);
}

// The keys of the one string table, in the order the block stores them.
std::vector<std::string> VersionKeys(const std::string& block) {
  struct Header {
    WORD length, valueLength, type;
  };
  // A node: header, key, padding, value, padding, children; all in UTF-16.
  auto keyAt = [&](size_t at) {
    std::string key;
    for (size_t p = at + 6; p + 1 < block.size() && (block[p] || block[p + 1]); p += 2)
      key += block[p];
    return key;
  };
  auto childrenAt = [&](size_t at, std::vector<size_t>* out) {
    Header h;
    std::memcpy(&h, block.data() + at, sizeof h);
    size_t p = (at + 6 + 2 * (keyAt(at).size() + 1) + 3) & ~size_t(3);
    p = (p + (h.type == 1 ? 2 * h.valueLength : h.valueLength) + 3) & ~size_t(3);
    while (p < at + h.length) {
      out->push_back(p);
      Header child;
      std::memcpy(&child, block.data() + p, sizeof child);
      if (child.length == 0) break;
      p = (p + child.length + 3) & ~size_t(3);
    }
  };
  std::vector<std::string> keys;
  std::vector<size_t> top;
  childrenAt(0, &top);
  for (size_t node : top) {
    if (keyAt(node) != "StringFileInfo") continue;
    std::vector<size_t> tables;
    childrenAt(node, &tables);
    for (size_t table : tables) {
      keys.push_back("table " + keyAt(table));
      std::vector<size_t> strings;
      childrenAt(table, &strings);
      for (size_t s : strings) keys.push_back(keyAt(s));
    }
  }
  return keys;
}

TEST_F(ExecutableResources, VersionBlockHoldsTheFixedValuesAndOneJapaneseStringTable) {
  ASSERT_FALSE(Resource(RT_VERSION, MAKEINTRESOURCEA(1)).empty()) << "no Japanese version block";
  EXPECT_EQ(VersionKeys(Resource(RT_VERSION, MAKEINTRESOURCEA(1))),
            (std::vector<std::string>{"table 041104b0", "CompanyName", "FileDescription",
                                      "FileVersion", "InternalName", "LegalCopyright",
                                      "OriginalFilename", "ProductName", "ProductVersion"}));

  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeA(exePath, &ignored);
  ASSERT_GT(size, 0u);
  std::vector<char> info(size);
  ASSERT_TRUE(GetFileVersionInfoA(exePath, 0, size, info.data()));

  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueA(info.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
  EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
  EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);
  EXPECT_EQ(fixed->dwFileVersionLS, 0u);
  EXPECT_EQ(fixed->dwProductVersionMS, 0x00010000u);
  EXPECT_EQ(fixed->dwProductVersionLS, 0u);
  EXPECT_EQ(fixed->dwFileFlagsMask, 0x3Fu);
  EXPECT_EQ(fixed->dwFileFlags, 0u);
  EXPECT_EQ(fixed->dwFileOS, static_cast<DWORD>(VOS__WINDOWS32));
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
  EXPECT_EQ(fixed->dwFileSubtype, 0u);
  EXPECT_EQ(fixed->dwFileDateMS, 0u);
  EXPECT_EQ(fixed->dwFileDateLS, 0u);

  WORD* translation = nullptr;
  ASSERT_TRUE(VerQueryValueA(info.data(), "\\VarFileInfo\\Translation",
                             reinterpret_cast<void**>(&translation), &length));
  ASSERT_EQ(length, 4u);
  EXPECT_EQ(translation[0], 0x0411);
  EXPECT_EQ(translation[1], 0x04B0);

  struct Value {
    const char* key;
    const char* text;  // null: left open, but must not be empty
  };
  const Value values[] = {
      {"CompanyName", nullptr},
      {"FileDescription", "アーカイブ展開ユーティリティ"},
      {"FileVersion", "1, 0, 0, 0"},
      {"InternalName", "Zarvetto"},
      {"LegalCopyright", nullptr},
      {"OriginalFilename", "Zarvetto.EXE"},
      {"ProductName", "Kirinvale DATアーカイブ展開ユーティリティ"},
      {"ProductVersion", "1, 0, 0, 0"},
  };
  for (const Value& v : values) {
    SCOPED_TRACE(v.key);
    char* text = nullptr;
    const std::string query = std::string("\\StringFileInfo\\041104b0\\") + v.key;
    ASSERT_TRUE(
        VerQueryValueA(info.data(), query.c_str(), reinterpret_cast<void**>(&text), &length));
    if (v.text != nullptr) {
      EXPECT_EQ(std::string(text), v.text) << Hex(text);
    } else {
      EXPECT_GT(std::strlen(text), 0u);
    }
  }
}

BOOL CALLBACK CollectLanguage(HMODULE, LPCSTR, LPCSTR, WORD language, LONG_PTR out) {
  reinterpret_cast<std::vector<WORD>*>(out)->push_back(language);
  return TRUE;
}

BOOL CALLBACK CollectNames(HMODULE, LPCSTR, LPSTR name, LONG_PTR out) {
  // A numbered resource's name is its number in pointer form and can be kept after the callback
  // returns. The test checks for that form before it uses a name.
  reinterpret_cast<std::vector<LPCSTR>*>(out)->push_back(name);
  return TRUE;
}

TEST_F(ExecutableResources, EveryResourceIsJapaneseOnly) {
  const LPCSTR types[] = {RT_ICON, RT_GROUP_ICON, RT_DIALOG, RT_STRING, RT_VERSION};
  for (LPCSTR type : types) {
    std::vector<LPCSTR> names;
    EnumResourceNamesA(module, type, CollectNames, reinterpret_cast<LONG_PTR>(&names));
    // Without this a type that has no resources would pass, as the loop over its names would not
    // run.
    EXPECT_FALSE(names.empty()) << "type " << reinterpret_cast<UINT_PTR>(type);
    for (LPCSTR name : names) {
      ASSERT_TRUE(IS_INTRESOURCE(name)) << "named resources are not ours";
      std::vector<WORD> languages;
      EnumResourceLanguagesA(module, type, name, CollectLanguage,
                             reinterpret_cast<LONG_PTR>(&languages));
      // Compares the whole list, so a resource fails when it has a second language as well as when
      // its one language is another.
      EXPECT_EQ(languages, std::vector<WORD>{kJapanese})
          << "type " << reinterpret_cast<UINT_PTR>(type) << " name "
          << reinterpret_cast<UINT_PTR>(name);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // InitGoogleTest has already taken its own options out of argv, so the first argument left is
  // the path.
  if (argc < 2) {
    std::fprintf(stderr, "usage: resources_test PATH-TO-Zarvetto.exe\n");
    // Differs from the 1 that RUN_ALL_TESTS returns for failed tests, so a wrong call can be told
    // apart.
    return 2;
  }
  exePath = argv[1];
  return RUN_ALL_TESTS();
}
