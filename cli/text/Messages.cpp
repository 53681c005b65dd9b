/*
 * Makes text fit to show within a one-line message, and words counts and sizes. Escaped decodes
 * the text character by character and rewrites what shows nothing or is no UTF-8; the quoting
 * functions put quotes around its result and differ only in whether a backslash is doubled.
 */
#include "Messages.h"

#include <cstdio>

#include "Paths.h"
#include "Utf8.h"

namespace zarv {

namespace {

// Controls, separators of lines and paragraphs, marks that change the
// direction or the joining of what follows, and other characters that show
// nothing of their own.
bool ShowsNothing(char32_t c) {
  // The mask test catches the last two code points of every plane, such as U+FFFE and U+1FFFF.
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0xAD || c == 0x61C || c == 0x180E ||
         (c >= 0x200B && c <= 0x200F) || (c >= 0x2028 && c <= 0x202E) ||
         (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF || (c >= 0xFFF9 && c <= 0xFFFB) ||
         (c & 0xFFFE) == 0xFFFE || (c >= 0xE0000 && c <= 0xE007F);
}

void AppendEscape(std::string* text, char32_t c) {
  char escape[16];
  switch (c) {
    case U'\n':
      text->append("\\n");
      return;
    case U'\r':
      text->append("\\r");
      return;
    case U'\t':
      text->append("\\t");
      return;
    default:
      std::snprintf(escape, sizeof escape,
                    c < 0x80      ? "\\x%02x"
                    : c < 0x10000 ? "\\u%04x"
                                  : "\\U%08x",
                    static_cast<unsigned>(c));
      text->append(escape);
  }
}

}  // namespace

std::string Escaped(std::string_view text, bool backslashes) {
  std::string shown;
  shown.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    char32_t c = 0;
    const std::size_t length = NextUtf8(text, at, &c);
    if (length == 0) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned char>(text[at]));
      shown.append(escape);
      // Only one byte is passed over, so a valid character right after it is still read as one.
      ++at;
      continue;
    }
    if (ShowsNothing(c)) {
      AppendEscape(&shown, c);
    } else if (c == U'\\' && backslashes) {
      // Without the doubling, a backslash followed by n in the text would look the same as an
      // escaped line feed.
      shown.append("\\\\");
    } else {
      shown.append(text.substr(at, length));
    }
    at += length;
  }
  return shown;
}

static std::string QuotedWith(std::string_view text, bool backslashes) {
  std::string quoted = "\"";
  const std::string shown = Escaped(text, backslashes);
  for (char c : shown) {
    // Quotes are escaped after Escaped has run, or the backslash added here could itself be
    // doubled.
    if (c == '"') quoted.push_back('\\');
    quoted.push_back(c);
  }
  quoted.push_back('"');
  return quoted;
}

std::string Quoted(std::string_view text) { return QuotedWith(text, !BackslashSeparates()); }

std::string QuotedName(std::string_view text) { return QuotedWith(text, true); }

std::string Counted(std::uint64_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

std::string Bytes(std::uint64_t count) { return Counted(count, "byte", "bytes"); }

std::string Amount(std::uint64_t bytes) {
  static const char* const units[] = {"B", "KiB", "MiB", "GiB", "TiB"};
  double value = static_cast<double>(bytes);
  int unit = 0;
  // 1536 becomes 1.5 KiB; TiB is the last unit, so beyond it only the number grows.
  while (value >= 1024 && unit < 4) {
    value /= 1024;
    ++unit;
  }
  char text[32];
  std::snprintf(text, sizeof text, unit == 0 ? "%.0f %s" : "%.1f %s", value, units[unit]);
  return text;
}

}  // namespace zarv
