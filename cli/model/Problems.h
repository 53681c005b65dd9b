#pragma once
// What `test` finds in an archive, in the order of severity that every list
// of problems follows: errors, then warnings, then facts.
#include <cstdint>

namespace zarv {

enum class ProblemCode : std::uint8_t {
  IndexUnreadable,
  ShortIndex,
  DecreasingOffset,
  DataMissing,
  BeyondData,
  NameNotCp932,
  NameRenamed,
  NameRepeated,
  BytesBeforeFirst,
  BytesAfterClosing,
  IndexTrailingBytes,
};
constexpr int PROBLEM_CODE_COUNT = 11;

enum class Severity { Error, Warning, Fact };

const char* CodeName(ProblemCode code);
Severity SeverityOf(ProblemCode code);
const char* SeverityName(Severity severity);
// Problems that leave the archive's entries unknown or unreadable.
bool IsStructural(ProblemCode code);

// The codes that one entry carries, as bits.
class ProblemSet {
 public:
  void Add(ProblemCode code) { bits_ |= Bit(code); }
  bool Has(ProblemCode code) const { return (bits_ & Bit(code)) != 0; }
  bool Empty() const { return bits_ == 0; }

 private:
  static std::uint16_t Bit(ProblemCode code) {
    return static_cast<std::uint16_t>(1u << static_cast<unsigned>(code));
  }
  std::uint16_t bits_ = 0;
};

}  // namespace zarv
