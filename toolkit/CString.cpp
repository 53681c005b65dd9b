/*
 * Keeps ANSI text in a std::string and lends out its storage for direct writing. While GetBuffer
 * has it out, m_heldLength keeps the length from before the loan and GetLength answers with that;
 * ReleaseBuffer, or a call that replaces the whole text, ends the loan. Format and LoadString
 * retry with a larger buffer until the result fits.
 */
#include "CString.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

CString::CString(const char* text) {
  if (text != NULL) m_text = text;
}

void CString::Format(const char* format, ...) {
  // Grow until the whole result fits: a "%s" argument is never cut.
  std::vector<char> room(256);
  // vsnprintf uses up args, so each pass starts them afresh. A result of 300 characters does not
  // fit in 256 bytes, reports 300, and fits the second pass in 301.
  for (;;) {
    va_list args;
    va_start(args, format);
    int written = vsnprintf(room.data(), room.size(), format, args);
    va_end(args);
    if (written >= 0 && static_cast<size_t>(written) < room.size()) {
      m_text.assign(room.data(), static_cast<size_t>(written));
      m_heldLength = -1;
      return;
    }
    room.resize(written >= 0 ? static_cast<size_t>(written) + 1 : room.size() * 2);
  }
}

CString& CString::operator+=(const char* text) {
  if (text != NULL) m_text += text;
  return *this;
}

char* CString::GetBuffer(int minLength) {
  if (m_heldLength < 0) m_heldLength = static_cast<int>(m_text.size());
  if (minLength > static_cast<int>(m_text.size()))
    m_text.resize(static_cast<size_t>(minLength), '\0');
  return &m_text[0];
}

char* CString::GetBufferSetLength(int newLength) {
  m_text.resize(newLength > 0 ? static_cast<size_t>(newLength) : 0, '\0');
  m_heldLength = -1;
  return &m_text[0];
}

void CString::ReleaseBuffer(int newLength) {
  size_t length = newLength >= 0 ? static_cast<size_t>(newLength) : std::strlen(m_text.c_str());
  if (length < m_text.size()) m_text.resize(length);
  m_heldLength = -1;
}

int CString::ReverseFind(char ch) const {
  int found = -1;
  const int length = static_cast<int>(m_text.size());
  for (int i = 0; i < length; ++i) {
    if (m_text[i] == ch) found = i;
    // Steps over the trail byte, which can equal an ASCII character: 0x5C, the backslash, is also
    // a trail byte in code page 932.
    if (IsDBCSLeadByte(static_cast<BYTE>(m_text[i])) && i + 1 < length) ++i;
  }
  return found;
}

CString CString::Left(int count) const {
  CString left;
  if (count > 0) left.m_text = m_text.substr(0, static_cast<size_t>(count));
  return left;
}

BOOL CString::LoadString(UINT id) {
  std::vector<char> room(256);
  for (;;) {
    int copied =
        ::LoadStringA(GetModuleHandleA(NULL), id, room.data(), static_cast<int>(room.size()));
    // A full buffer may mean a cut string, so 255 characters in 256 bytes are loaded again into
    // 512.
    if (copied < static_cast<int>(room.size()) - 1) {
      m_text.assign(room.data(), copied > 0 ? static_cast<size_t>(copied) : 0);
      m_heldLength = -1;
      return copied > 0;
    }
    room.resize(room.size() * 2);
  }
}
