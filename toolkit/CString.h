#pragma once
// A growable ANSI string with the parts of the toolkit's CString that this
// program uses. Text is bytes in the system's ANSI code page.
#include <windows.h>
#include <string>

class CString {
 public:
  CString() = default;
  CString(const char* text);

  int GetLength() const {
    return m_heldLength >= 0 ? m_heldLength : static_cast<int>(m_text.size());
  }
  bool IsEmpty() const { return GetLength() == 0; }
  operator const char*() const { return m_text.c_str(); }

  // printf-style; "%s" arguments are inserted whole, the result grows as needed.
  void Format(const char* format, ...);
  CString& operator+=(const char* text);

  // Room for at least minLength characters; the text keeps its length until
  // ReleaseBuffer, which takes the length from the first NUL (or newLength).
  char* GetBuffer(int minLength);
  char* GetBufferSetLength(int newLength);
  void ReleaseBuffer(int newLength = -1);

  // Position of the last ch, scanning by characters of the ANSI code page so a
  // trail byte never matches; -1 when there is none.
  int ReverseFind(char ch) const;
  CString Left(int count) const;
  // Replaces the byte at index, which lies inside the text.
  void SetAt(int index, char ch) { m_text[static_cast<size_t>(index)] = ch; }

  // From the program's string table; empty when the string is missing.
  BOOL LoadString(UINT id);

 private:
  std::string m_text;
  // Length before GetBuffer while the buffer is handed out; -1 otherwise.
  int m_heldLength = -1;
};
