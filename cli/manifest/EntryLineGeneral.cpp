// A build without a fast JSON parser: every manifest is read by the general one.
#include "EntryLine.h"

namespace zarv {

struct EntryLineReader::Parser {};

EntryLineReader::EntryLineReader() = default;
EntryLineReader::~EntryLineReader() = default;

bool EntryLineReader::Available() { return false; }

bool EntryLineReader::Read(std::string_view, EntryValues*) { return false; }

}  // namespace zarv
