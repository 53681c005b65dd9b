#pragma once
// The names an index may hold, as raw code page 932 bytes.
#include "HostileCase.h"
#include "Random.h"

namespace hostile {

// A name any file system takes as it is: ASCII letters, digits and a few
// marks, or Shift-JIS characters whose trail byte is 0x5C or 0x7C.
Bytes PlainName(Random& random);
// A name the extractors must refuse or treat with care: separators and
// traversal, device names in any case, final dots and spaces, forbidden and
// control bytes, bytes that are no text of code page 932, the empty name.
Bytes HostileName(Random& random);
// The data-file name field's text: plain, fifteen bytes, a device, no text,
// a Shift-JIS name, one leading into a subfolder or the parent folder.
Bytes DataFileName(Random& random);
// The same name with some ASCII letters in the other case.
Bytes CaseVariant(Random& random, const Bytes& name);
// Up to width bytes and the first NUL: what a name field's text is.
Bytes FieldText(const Bytes& field, std::size_t width);
// Bytes after the text's NUL, which no extractor may use.
Bytes Garbage(Random& random, std::size_t length);
bool SameIgnoringAsciiCase(const Bytes& a, const Bytes& b);

}  // namespace hostile
