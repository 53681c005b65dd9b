// The preview pane beside the list: its kind decided by the entry's bytes,
// the text as decoded, pictures by their size, anything else as hex; only
// the selected entry's bytes.
#include <gtest/gtest.h>

#include "ByteString.h"
#include "TestFiles.h"
#include "WideFiles.h"
#include "ZarvwSession.h"

namespace zarvw_e2e {
namespace {

// Controls of the pane: the text or hex, the line that names the kind, and the picture.
const int PREVIEW = 2005, PREVIEW_KIND = 2007, PREVIEW_PICTURE = 2008;

// 4 × 3 pixels, 24 bits, rows of 12 bytes.
std::string Bmp() {
  // A row is 4 pixels of 3 bytes, 12 in all. That is already a multiple of four, as BMP rows must
  // be, so no padding is needed, and 3 rows make 36.
  const std::string pixels(36, '\x40');
  // The file header of 14 bytes and the info header of 40 put the pixels at offset 54, and the
  // whole file has 90 bytes. A change to the width, height or depth must be carried into the pixel
  // string and both sizes.
  return "BM" + Le32(54 + 36) + Le32(0) + Le32(54) + Le32(40) + Le32(4) + Le32(3) + Le16(1) +
         Le16(24) + Le32(0) + Le32(36) + Le32(2835) + Le32(2835) + Le32(0) + Le32(0) + pixels;
}

// 3 × 2 red pixels.
const std::string PNG(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x03\x00\x00"
    "\x00\x02\x08\x02\x00\x00\x00\x12\x16\xf1\x4d\x00\x00\x00\x10\x49\x44\x41\x54\x78\x9c\x63"
    "\xf8\xcf\xc0\x00\x41\x0c\x70\x16\x00\x41\xd2\x05\xfb\x87\xf0\xb9\x48\x00\x00\x00\x00\x49"
    "\x45\x4e\x44\xae\x42\x60\x82",
    73);

// 5 × 4 blue pixels.
const std::string JPEG(
    "\xff\xd8\xff\xe0\x00\x10\x4a\x46\x49\x46\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00\xff\xdb"
    "\x00\x43\x00\x10\x0b\x0c\x0e\x0c\x0a\x10\x0e\x0d\x0e\x12\x11\x10\x13\x18\x28\x1a\x18\x16"
    "\x16\x18\x31\x23\x25\x1d\x28\x3a\x33\x3d\x3c\x39\x33\x38\x37\x40\x48\x5c\x4e\x40\x44\x57"
    "\x45\x37\x38\x50\x6d\x51\x57\x5f\x62\x67\x68\x67\x3e\x4d\x71\x79\x70\x64\x78\x5c\x65\x67"
    "\x63\xff\xdb\x00\x43\x01\x11\x12\x12\x18\x15\x18\x2f\x1a\x1a\x2f\x63\x42\x38\x42\x63\x63"
    "\x63\x63\x63\x63\x63\x63\x63\x63\x63\x63\x63\x63\x63\x63\x63\x63\x63\x63\x63\x63\x63\x63"
    "\x63\x63\x63\x63\x63\x63\x63\x63\x63\x63\x63\x63\x63\x63\x63\x63\x63\x63\x63\x63\x63\x63"
    "\x63\x63\x63\x63\xff\xc0\x00\x11\x08\x00\x04\x00\x05\x03\x01\x22\x00\x02\x11\x01\x03\x11"
    "\x01\xff\xc4\x00\x15\x00\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
    "\x00\x06\xff\xc4\x00\x14\x10\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
    "\x00\x00\xff\xc4\x00\x15\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
    "\x00\x04\x06\xff\xc4\x00\x14\x11\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
    "\x00\x00\x00\xff\xda\x00\x0c\x03\x01\x00\x02\x11\x03\x11\x00\x3f\x00\x8d\x01\x78\x2b\xff"
    "\xd9",
    287);

// One pixel.
const std::string GIF(
    "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00!\xf9\x04\x01\x00\x00\x00\x00"
    ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02"
    "D\x01\x00;",
    43);

// The mark FF FE says little-endian, and Le16 must write the units in that order. wchar_t has 16
// bits on Windows, so each one is a whole UTF-16 unit: five units give 2 + 10 = 12 bytes.
std::string Utf16WithMark(const std::wstring& text) {
  std::string bytes = "\xFF\xFE";
  for (wchar_t c : text) bytes += Le16(static_cast<std::uint16_t>(c));
  return bytes;
}

// The cast keeps the low eight bits, so the values run 0 to 255 and then 0 to 43. Every byte value
// occurs, zero included.
std::string Binary() {
  std::string bytes;
  for (int i = 0; i < 300; ++i) bytes.push_back(static_cast<char>(i));
  return bytes;
}

TEST(PreviewPane, ShowsEachKindFromTheEntrysOwnBytes) {
  // A row number below is the entry's place in this list. "DEF.TXT" is never selected: its bytes
  // follow those of "ABC.TXT" in the data, so reading too far would show "abcd" or more.
  const e2e::Archive archive = {"PACK.DAT",
                                {{"SJIS.TXT", "テキストです\r\n二行目"},  // code page 932 bytes
                                 {"UTF8.TXT", u8"日本語のテキスト\r\n"},
                                 {"WIDE.TXT", Utf16WithMark(L"ワイド\r\n")},
                                 {"PIC.BMP", Bmp()},
                                 {"PIC.PNG", PNG},
                                 {"DATA.BIN", Binary()},
                                 {"ABC.TXT", "abc"},
                                 {"DEF.TXT", "def"},
                                 {"PIC.GIF", GIF},
                                 {"PIC.JPG", JPEG}}};
  e2e::TempFolder folder("zarvw-preview");
  ZarvwSession zarvw;
  ASSERT_TRUE(zarvw.Open(folder.Path(), archive));

  // No two neighbouring cases have the same kind. Keep it so when adding one: with equal kinds,
  // the wait below could be met by the label left from the case before.
  const struct {
    int row;
    const wchar_t* kind;
    const wchar_t* text;  // null for a picture
  } cases[] = {
      {0, L"Text, CP932", L"テキストです\r\n二行目"},
      {1, L"Text, UTF-8", L"日本語のテキスト\r\n"},
      {2, L"Text, UTF-16 LE", L"ワイド\r\n"},
      {3, L"Picture, 4 × 3", nullptr},
      {4, L"Picture, 3 × 2", nullptr},
      {6, L"Text, UTF-8", L"abc"},  // and nothing of the entry after it
      {8, L"Picture, 1 × 1", nullptr},
      {9, L"Picture, 5 × 4", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    zarvw.SelectOnly(c.row);
    // This is the only wait in the loop. Visibility and text are read once after it, so the test
    // counts on the pane being complete when its label changes.
    EXPECT_EQ(c.kind, zarvw.WaitForText(PREVIEW_KIND, c.kind));
    // Exactly one of the two controls may be visible, the picture or the text.
    EXPECT_EQ(c.text == nullptr, IsWindowVisible(zarvw.Item(PREVIEW_PICTURE)) != FALSE);
    EXPECT_EQ(c.text != nullptr, IsWindowVisible(zarvw.Item(PREVIEW)) != FALSE);
    // A null pointer must not reach the comparison with a string.
    if (c.text) {
      EXPECT_EQ(c.text, zarvw.TextOf(PREVIEW));
    }
  }
  // Entry 5 is the Binary() one, kept out of the table because its text is checked in parts.
  zarvw.SelectOnly(5);
  EXPECT_EQ(L"Hex, first 300 of 300 B",
            zarvw.WaitForText(PREVIEW_KIND, L"Hex, first 300 of 300 B"));
  const std::wstring hex = zarvw.TextOf(PREVIEW);
  // A line is the offset in eight hex digits, sixteen bytes, then the same bytes as characters,
  // with dots for control codes.
  EXPECT_EQ(0u, hex.find(L"00000000  00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F  ........"))
      << Narrow(hex);
  // The last line: 300 = 18 × 16 + 12, so it starts at 288, hex 120, and holds twelve bytes. The
  // byte at 288 is 288 - 256 = 32, hex 20.
  EXPECT_NE(std::wstring::npos, hex.find(L"00000120  20 21 22 23 24 25 26 27 28 29 2A 2B"))
      << Narrow(hex);
}

}  // namespace
}  // namespace zarvw_e2e
