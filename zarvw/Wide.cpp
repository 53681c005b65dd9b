#include "Wide.h"

#include <windows.h>

#include <cstdarg>
#include <cwchar>
#include <vector>

std::wstring WideOf(std::string_view utf8) {
  if (utf8.empty()) return std::wstring();
  const int size = static_cast<int>(utf8.size());
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, &wide[0], length);
  return wide;
}

std::string Utf8Of(std::wstring_view wide) {
  if (wide.empty()) return std::string();
  const int size = static_cast<int>(wide.size());
  const int length =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, &text[0], length, nullptr, nullptr);
  return text;
}

std::wstring LoadText(unsigned id) {
  const wchar_t* text = nullptr;
  // With no buffer, LoadStringW hands out the resource's own read-only text.
  const int length = LoadStringW(GetModuleHandleW(nullptr), id, reinterpret_cast<LPWSTR>(&text), 0);
  return length > 0 ? std::wstring(text, static_cast<std::size_t>(length)) : std::wstring();
}

std::wstring FormatText(unsigned id, ...) {
  const std::wstring format = LoadText(id);
  // Paths reach 32,767 characters: grow until the text fits.
  for (std::size_t size = format.size() + 1024; size <= (1u << 20); size *= 4) {
    std::vector<wchar_t> buffer(size);
    va_list args;
    va_start(args, id);
    const int length = std::vswprintf(buffer.data(), buffer.size(), format.c_str(), args);
    va_end(args);
    if (length >= 0) return std::wstring(buffer.data(), static_cast<std::size_t>(length));
  }
  return format;
}
