#pragma once
// What the preview pane shows of one entry, decided by its bytes: text in
// code page 932, UTF-8 or UTF-16 with a byte-order mark; a picture that the
// Windows Imaging Component decodes (BMP, PNG, JPEG, GIF); else the hex of
// its first bytes. Only that entry's bytes are read, and at most a cap.
#include <windows.h>

#include <cstdint>
#include <string>

namespace zarv {
struct Archive;
}

enum class PreviewKind { None, Text, Picture, Hex };

struct Preview {
  PreviewKind kind = PreviewKind::None;
  std::wstring text;          // the text, or the hex lines
  std::wstring encoding;      // for text
  HBITMAP picture = nullptr;  // 32-bit top-down, owned by the Preview
  std::uint32_t width = 0, height = 0;
  std::uint32_t shownBytes = 0;  // for hex
  std::uint64_t size = 0;

  Preview() = default;
  ~Preview() { Clear(); }
  void Clear();
  Preview(const Preview&) = delete;
  Preview& operator=(const Preview&) = delete;
};

// The entry's preview; None when its bytes cannot be read.
void PreviewEntry(const zarv::Archive& archive, std::uint32_t entry, Preview* preview);
