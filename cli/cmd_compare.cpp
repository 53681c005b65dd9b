// zarv compare: whether two archives hold the same thing and, where not, what
// differs, field by field. Both data files are hashed at once, each by a
// thread of its own.
#include <exception>
#include <thread>

#include "Commands.h"
#include "Comparison.h"
#include "Console.h"
#include "ExitCodes.h"
#include "ExtractChecks.h"
#include "Messages.h"

using Json = nlohmann::ordered_json;

namespace {

// How one hashing ended: read with why for a failure that was reported, failure for an exception
// that was thrown.
struct Digesting {
  bool read = false;
  std::string why;
  std::exception_ptr failure;
};

// Nothing may be thrown out of here. On the second thread it would end the program, and on the
// calling thread it would destroy a std::thread not yet joined, which ends it too.
void Digest(const Archive& archive, ArchiveDigests* digests, Digesting* outcome) {
  try {
    outcome->read = DigestArchive(archive, digests, &outcome->why);
  } catch (...) {
    outcome->failure = std::current_exception();
  }
}

// Strings are shown without JSON quotes, null as "-", and other values as their JSON text.
std::string Shown(const Json& value) {
  return value.is_string() ? value.get<std::string>() : value.is_null() ? "-" : value.dump();
}

void PrintDifferences(const std::vector<Difference>& differences) {
  if (differences.empty()) PrintOut("identical\n");
  for (const Difference& difference : differences) {
    std::string line = difference.entry == NO_ENTRY ? "" : "entry " + std::to_string(difference.entry) + " ";
    PrintOut(line + difference.field + ": " + Shown(difference.a) + " -> " + Shown(difference.b) + "\n");
  }
}

void PrintJson(const std::vector<Difference>& differences) {
  Json document = {{"identical", differences.empty()}, {"differences", Json::array()}};
  for (const Difference& difference : differences) {
    document["differences"].push_back(
        {{"field", difference.field},
         {"entry", difference.entry == NO_ENTRY ? Json(nullptr) : Json(difference.entry)},
         {"a", difference.a},
         {"b", difference.b}});
  }
  PrintOut(document.dump() + "\n");
}

}  // namespace

int RunCompare(const CompareOptions& options) {
  const Archive a = OpenArchive(options.first);
  const Archive b = OpenArchive(options.second);
  // Both archives are checked before any hashing starts; the first one refused ends the run.
  for (const Archive* archive : {&a, &b}) {
    if (RefuseBrokenArchive(*archive, ("cannot compare " + Quoted(archive->indexPath)).c_str())) {
      return EXIT_ERROR;
    }
  }
  ArchiveDigests digestsA;
  ArchiveDigests digestsB;
  Digesting outcomeA;
  Digesting outcomeB;
  // std::thread copies its arguments, hence std::cref for the archive. The digests and outcome go
  // as pointers, so they must live until the join.
  std::thread second(Digest, std::cref(b), &digestsB, &outcomeB);
  Digest(a, &digestsA, &outcomeA);
  // outcomeB and digestsB may be read only after this.
  second.join();
  // Exceptions from either side go on to the caller before any ordinary read failure is printed.
  for (const Digesting* outcome : {&outcomeA, &outcomeB}) {
    if (outcome->failure) std::rethrow_exception(outcome->failure);
  }
  for (const Digesting* outcome : {&outcomeA, &outcomeB}) {
    if (!outcome->read) {
      PrintError(outcome->why);
      return EXIT_ERROR;
    }
  }
  const std::vector<Difference> differences = Compare({a, digestsA}, {b, digestsB});
  if (options.json) {
    PrintJson(differences);
  } else {
    PrintDifferences(differences);
  }
  FlushOut();
  // A difference gives EXIT_WARNING, which lets a script tell it from EXIT_ERROR, a comparison
  // that could not be made.
  return differences.empty() ? EXIT_OK : EXIT_WARNING;
}
