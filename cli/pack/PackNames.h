#pragma once
// A file's name as the code page 932 bytes of a name field: only a name that
// code page 932 encodes exactly, that fits its field and that extract would
// give back as it is.
#include <cstddef>
#include <string>

namespace zarv {

// False after saying why on standard error; what is "entry name" or
// "data-file name", path the file it names.
bool EncodeFileName(const std::string& name, std::size_t most, const char* what,
                    const std::string& path, std::string* bytes);

}  // namespace zarv
