/*
 * Gives codes their text and severity, where severity follows from the order in which ProblemCode
 * declares them, so a new code must be put within its own group.
 */
#include "Problems.h"

namespace zarv {

const char* CodeName(ProblemCode code) {
  // With no default, a compiler can warn about a code that has no name here.
  switch (code) {
    case ProblemCode::IndexUnreadable:
      return "index-unreadable";
    case ProblemCode::ShortIndex:
      return "short-index";
    case ProblemCode::DecreasingOffset:
      return "decreasing-offset";
    case ProblemCode::DataMissing:
      return "data-missing";
    case ProblemCode::BeyondData:
      return "beyond-data";
    case ProblemCode::NameNotCp932:
      return "name-not-cp932";
    case ProblemCode::NameRenamed:
      return "name-renamed";
    case ProblemCode::NameRepeated:
      return "name-repeated";
    case ProblemCode::BytesBeforeFirst:
      return "bytes-before-first";
    case ProblemCode::BytesAfterClosing:
      return "bytes-after-closing";
    case ProblemCode::IndexTrailingBytes:
      return "index-trailing-bytes";
  }
  return "";
}

Severity SeverityOf(ProblemCode code) {
  if (IsStructural(code)) return Severity::Error;
  // Structural codes have already returned, so this leaves NameNotCp932 to NameRepeated, and the
  // codes after them are facts.
  if (code <= ProblemCode::NameRepeated) return Severity::Warning;
  return Severity::Fact;
}

const char* SeverityName(Severity severity) {
  switch (severity) {
    case Severity::Error:
      return "error";
    case Severity::Warning:
      return "warning";
    case Severity::Fact:
      return "note";
  }
  return "";
}

// BeyondData must stay the last of the structural codes.
bool IsStructural(ProblemCode code) { return code <= ProblemCode::BeyondData; }

}  // namespace zarv
