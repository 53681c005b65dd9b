#include "FatalMessages.h"

const char* const FATAL_OPEN_FORMAT = "ファイル%sを開けません";
const char* const FATAL_READ_FORMAT = "ファイル%sから読み込めません";
const char* const FATAL_OPEN_READ_FORMAT = "ファイル%sを読み込みモードで開けません";
const char* const FATAL_WRITE_FORMAT = "ファイル%sに書き込めません";
const char* const FATAL_OPEN_WRITE_FORMAT = "ファイル%sを書き込みモードで開けません";
const char* const FATAL_SUFFIX = "\n終了します";
const char* const FATAL_CAPTION = "Error";

const char* FatalFormat(int kind) {
  switch (kind) {
    case FATAL_OPEN:
      return FATAL_OPEN_FORMAT;
    case FATAL_READ:
      return FATAL_READ_FORMAT;
    case FATAL_OPEN_READ:
      return FATAL_OPEN_READ_FORMAT;
    case FATAL_WRITE:
      return FATAL_WRITE_FORMAT;
    case FATAL_OPEN_WRITE:
      return FATAL_OPEN_WRITE_FORMAT;
    default:
      return NULL;
  }
}

// The byte position of a lead byte with no trail byte at the end of text, or -1.
static int LoneLeadByteAtEnd(const char* text) {
  for (int i = 0; text[i] != '\0'; ++i) {
    if (IsDBCSLeadByte(static_cast<BYTE>(text[i]))) {
      if (text[i + 1] == '\0') return i;
      ++i;
    }
  }
  return -1;
}

CString FatalText(int kind, const char* path) {
  CString shown(path);
  const int lone = LoneLeadByteAtEnd(path);
  if (lone >= 0) shown.SetAt(lone, '?');
  CString message;
  const char* format = FatalFormat(kind);
  if (format != NULL) message.Format(format, static_cast<const char*>(shown));
  message += FATAL_SUFFIX;
  return message;
}
