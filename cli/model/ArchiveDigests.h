#pragma once
// SHA-256 of an archive's byte ranges (ByteRanges.h), each read and hashed
// only when first asked for: the report names a range that differs by its
// digest, and only such a range needs one.
#include <string>
#include <vector>

#include "Archive.h"
#include "ByteRanges.h"
#include "Platform.h"

namespace zarv {

class ArchiveDigests {
 public:
  explicit ArchiveDigests(const Archive& archive);

  const platform::Digest& Entry(std::uint32_t entry);
  const platform::Digest& BeforeFirst();
  const platform::Digest& AfterClosing();
  const platform::Digest& IndexTrailer();

  // Whether a range could not be read (its digest is then all zero); *why
  // names the file and the system's reason.
  bool Failed(std::string* why) const;

 private:
  struct Held {
    bool made = false;
    platform::Digest digest = {};
  };
  const platform::Digest& Of(const ByteRange& range, Held* held);

  const Archive& archive_;
  std::vector<Held> entries_;
  Held beforeFirst_, afterClosing_, indexTrailer_;
  platform::Sha256 hash_;
  std::vector<unsigned char> buffer_;
  std::string why_;
};

}  // namespace zarv
