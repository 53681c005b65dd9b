#pragma once
// Small pieces that every message is made of.
#include <cstdint>
#include <string>
#include <string_view>

namespace zarv {

// The text as one line that shows it exactly and cannot drive a terminal:
// control characters and others that print nothing as \n, \r, \t, \x1b or
// \u202e, a byte that is no UTF-8 as \xff, and, with backslashes, a
// backslash as \\.
std::string Escaped(std::string_view text, bool backslashes = true);
// "text", escaped, with a quote inside as \". Where a backslash separates a
// path's folders (Windows) it stays as it is: there no name holds one.
std::string Quoted(std::string_view text);
// The same for a name from an archive, where a backslash is always \\.
std::string QuotedName(std::string_view text);
// "1 byte", "300 bytes".
std::string Bytes(std::uint64_t count);
// "1 entry", "2 entries".
std::string Counted(std::uint64_t count, const char* one, const char* many);
// "1.5 MiB" and the like, for amounts a person reads.
std::string Amount(std::uint64_t bytes);

}  // namespace zarv
