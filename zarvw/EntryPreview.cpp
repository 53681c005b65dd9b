/*
 * Reads the head of an entry and tries the forms of preview from the strictest to the loosest:
 * picture, text, then hex, which takes whatever bytes are left over. Each attempt returns false to
 * pass the entry on to the next, and sets the preview's kind only once it has succeeded.
 * PreviewEntry drives the sequence and clears the old preview first, so a reused Preview keeps
 * nothing of the entry before.
 */
#include "EntryPreview.h"

#include <wincodec.h>

#include <vector>

#include "Archive.h"
#include "Cp932.h"
#include "Platform.h"
#include "Wide.h"

using namespace zarv;

namespace {

const std::size_t TEXT_CAP = 1u << 16;
const std::size_t PICTURE_CAP = 1u << 25;
const std::size_t HEX_BYTES = 512;

bool StartsWith(const std::vector<unsigned char>& bytes, const char* head, std::size_t length) {
  // The cast matters where char is signed: "\x89" would be negative there and never equal the byte
  // 0x89.
  return bytes.size() >= length &&
         std::equal(head, head + length, bytes.begin(),
                    [](char a, unsigned char b) { return static_cast<unsigned char>(a) == b; });
}

bool LooksLikePicture(const std::vector<unsigned char>& head) {
  return StartsWith(head, "BM", 2) || StartsWith(head, "\x89PNG\r\n\x1a\n", 8) ||
         StartsWith(head, "\xFF\xD8\xFF", 3) || StartsWith(head, "GIF87a", 6) ||
         StartsWith(head, "GIF89a", 6);
}

// Reads count bytes of the entry from its start; false when they cannot be read.
bool ReadEntry(const Archive& archive, std::uint32_t entry, std::size_t count,
               std::vector<unsigned char>* bytes) {
  platform::File data;
  if (archive.dataPath.empty() ||
      platform::OpenForReading(archive.dataPath, &data) != platform::DONE) {
    return false;
  }
  bytes->resize(count);
  std::size_t done = 0;
  const bool read = platform::ReadAt(data, archive.entries[entry].offset, bytes->data(), count,
                                     &done) == platform::DONE;
  platform::Close(&data);
  // After a short read only the bytes that arrived remain, so callers check the size as well as
  // the result.
  bytes->resize(done);
  return read;
}

// Text that a person reads: no control characters but tab, line ends, form
// feed and escape.
bool Readable(const std::wstring& text) {
  for (wchar_t c : text) {
    if (c < 0x20 && c != L'\t' && c != L'\r' && c != L'\n' && c != L'\f' && c != 0x1B) {
      return false;
    }
  }
  return true;
}

// Strict decoding: no byte that forms no character, except a character cut
// by the cap at the very end.
bool DecodeStrict(UINT codePage, const unsigned char* bytes, std::size_t count, bool cut,
                  std::wstring* text) {
  // A UTF-8 character has at most 4 bytes, so a cut leaves at most 3 bytes of one at the end. Text
  // ending in E3 81 fails with 0 and 1 bytes dropped and decodes with 2. The second bound keeps
  // count - drop from going below zero.
  for (std::size_t drop = 0; drop <= (cut ? 3u : 0u) && drop < count + 1; ++drop) {
    const int length = static_cast<int>(count - drop);
    if (length == 0) {
      text->clear();
      return true;
    }
    const char* from = reinterpret_cast<const char*>(bytes);
    const int wide = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, from, length, nullptr, 0);
    if (wide <= 0) continue;
    text->assign(static_cast<std::size_t>(wide), L'\0');
    MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, from, length, &(*text)[0], wide);
    return true;
  }
  return false;
}

bool DecodeText(const std::vector<unsigned char>& bytes, bool cut, Preview* preview) {
  const unsigned char* at = bytes.data();
  const std::size_t count = bytes.size();
  std::wstring text;
  if (StartsWith(bytes, "\xFF\xFE", 2) || StartsWith(bytes, "\xFE\xFF", 2)) {
    const bool big = bytes[0] == 0xFE;
    // FE FF 30 42 gives (0x30 << 8) | 0x42, which is U+3042. An odd last byte is ignored.
    for (std::size_t i = 2; i + 1 < count; i += 2) {
      text.push_back(
          static_cast<wchar_t>(big ? (at[i] << 8) | at[i + 1] : at[i] | (at[i + 1] << 8)));
    }
    preview->encoding = big ? L"UTF-16 BE" : L"UTF-16 LE";
  } else if (StartsWith(bytes, "\xEF\xBB\xBF", 3)) {
    // After this mark nothing but UTF-8 is tried: a bad byte sends the entry to hex, not to code
    // page 932.
    if (!DecodeStrict(CP_UTF8, at + 3, count - 3, cut, &text)) return false;
    // UTF-8 goes before code page 932 because its strict check rejects nearly all text of the
    // other, while the reverse is not so. Plain ASCII is therefore labelled UTF-8.
    preview->encoding = L"UTF-8";
  } else if (DecodeStrict(CP_UTF8, at, count, cut, &text)) {
    preview->encoding = L"UTF-8";
  } else {
    // zarv's own decoding of code page 932, the same on every system.
    const std::u32string decoded = DecodeCp932(at, count);
    // When the cap cut the entry, the last decoded character may be half of one, so it is left out
    // of this test, though it stays in the text.
    if (HoldsNoText(
            decoded.substr(0, cut && decoded.size() > 1 ? decoded.size() - 1 : decoded.size()))) {
      return false;
    }
    text = WideOf(NameText(decoded));
    preview->encoding = L"CP932";
  }
  if (!Readable(text)) return false;
  preview->kind = PreviewKind::Text;
  preview->text = text;
  return true;
}

void HexLines(const std::vector<unsigned char>& bytes, Preview* preview) {
  const std::size_t shown = bytes.size() < HEX_BYTES ? bytes.size() : HEX_BYTES;
  std::wstring text;
  wchar_t cell[16];
  for (std::size_t line = 0; line < shown; line += 16) {
    swprintf(cell, 16, L"%08X ", static_cast<unsigned>(line));
    text += cell;
    std::wstring letters;
    for (std::size_t i = line; i < line + 16; ++i) {
      if (i < shown) {
        swprintf(cell, 16, L" %02X", bytes[i]);
        text += cell;
        letters.push_back(bytes[i] >= 0x20 && bytes[i] < 0x7F ? bytes[i] : L'.');
      } else {
        // Three blanks, as wide as one cell, keep the letters of a short last line in their
        // column: 20 bytes give a second line of 4 cells and 12 blank ones.
        text += L"   ";
      }
    }
    text += L"  " + letters + L"\r\n";
  }
  preview->kind = PreviewKind::Hex;
  preview->text = text;
  preview->shownBytes = static_cast<std::uint32_t>(shown);
}

// Releases its COM object on every way out of DecodePicture; the members declared last there go
// first, so the converter is released before the frame and the factory last.
template <typename T>
struct Released {
  T* object = nullptr;
  ~Released() {
    if (object) object->Release();
  }
};

// Needs COM initialized on the calling thread. The stream reads straight from bytes without a
// copy, so bytes must stay unchanged until the pixels are copied. Only frame 0 is used, so an
// animated GIF shows its first picture.
bool DecodePicture(const std::vector<unsigned char>& bytes, Preview* preview) {
  Released<IWICImagingFactory> factory;
  Released<IWICStream> stream;
  Released<IWICBitmapDecoder> decoder;
  Released<IWICBitmapFrameDecode> frame;
  Released<IWICFormatConverter> converter;
  if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                              IID_IWICImagingFactory, reinterpret_cast<void**>(&factory.object))) ||
      FAILED(factory.object->CreateStream(&stream.object)) ||
      FAILED(stream.object->InitializeFromMemory(const_cast<BYTE*>(bytes.data()),
                                                 static_cast<DWORD>(bytes.size()))) ||
      FAILED(factory.object->CreateDecoderFromStream(
          stream.object, nullptr, WICDecodeMetadataCacheOnDemand, &decoder.object)) ||
      FAILED(decoder.object->GetFrame(0, &frame.object)) ||
      FAILED(factory.object->CreateFormatConverter(&converter.object)) ||
      FAILED(converter.object->Initialize(frame.object, GUID_WICPixelFormat32bppBGR,
                                          WICBitmapDitherTypeNone, nullptr, 0,
                                          WICBitmapPaletteTypeCustom))) {
    return false;
  }
  UINT width = 0, height = 0;
  // The limits also keep the byte count below in 32 bits: 16384 * 16384 * 4 is 2^30.
  if (FAILED(converter.object->GetSize(&width, &height)) || width == 0 || height == 0 ||
      width > 16384 || height > 16384) {
    return false;
  }
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = static_cast<LONG>(width);
  // A negative height makes the rows run from the top down, the order in which CopyPixels delivers
  // them.
  info.bmiHeader.biHeight = -static_cast<LONG>(height);
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* pixels = nullptr;
  const HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
  if (!bitmap) return false;
  if (FAILED(converter.object->CopyPixels(nullptr, width * 4, width * height * 4,
                                          static_cast<BYTE*>(pixels)))) {
    // The preview does not own the bitmap yet, so it has to be deleted here.
    DeleteObject(bitmap);
    return false;
  }
  preview->kind = PreviewKind::Picture;
  preview->picture = bitmap;
  preview->width = width;
  preview->height = height;
  return true;
}

}  // namespace

// Also run by the destructor. Setting picture to null keeps a second call from deleting the bitmap
// twice; a copy of the handle held elsewhere is no longer valid afterwards.
void Preview::Clear() {
  if (picture) DeleteObject(picture);
  picture = nullptr;
  kind = PreviewKind::None;
  text.clear();
  encoding.clear();
  width = height = shownBytes = 0;
  size = 0;
}

// The entry number must lie inside archive.entries. With an unknown size the kind stays None and
// size 0; after a failed read the kind is None too, but size is already set.
void PreviewEntry(const Archive& archive, std::uint32_t entry, Preview* preview) {
  preview->Clear();
  const Entry& e = archive.entries[entry];
  if (!e.sizeKnown) return;
  preview->size = e.size;
  std::vector<unsigned char> bytes;
  const std::size_t head = e.size < TEXT_CAP ? e.size : TEXT_CAP;
  if (!ReadEntry(archive, entry, head, &bytes)) return;
  // The first bytes are only a hint. Text that happens to begin with "BM" is refused by
  // DecodePicture and goes on to the text test below.
  if (LooksLikePicture(bytes) && e.size <= PICTURE_CAP) {
    std::vector<unsigned char> whole;
    if (ReadEntry(archive, entry, e.size, &whole) && whole.size() == e.size &&
        DecodePicture(whole, preview)) {
      return;
    }
  }
  // An entry of 100000 bytes has 65536 read and counts as cut; one of 100 bytes does not. An empty
  // entry skips this and becomes hex with no lines.
  if (!bytes.empty() && DecodeText(bytes, e.size > bytes.size(), preview)) return;
  HexLines(bytes, preview);
}
