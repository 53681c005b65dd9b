#pragma once
// Every problem of an opened archive, most severe first: by code, then by
// entry in index order. Entry messages are made only when asked for.
#include <functional>
#include <string>

#include "Archive.h"

namespace zarv {

struct Problem {
  ProblemCode code;
  std::uint32_t entry;  // NO_ENTRY for the archive as a whole
  std::string message;
};

void ForEachProblem(const Archive& archive, const std::function<void(const Problem&)>& visit);
// The entry's own problem message for code, as the problem list gives it.
std::string EntryProblemMessage(const Archive& archive, std::uint32_t entry, ProblemCode code);

}  // namespace zarv
