/*
 * Lays out a generated scene on disk, runs zarv's test and extract over it, and compares exit
 * status, JSON and folder contents with the model's prediction. CheckCase drives this: it writes
 * the scene, snapshots the tree before and after each run, and hands the results to CheckReport
 * and CheckTree. CheckRoundTrip, which packs the extracted folder again, runs only when nothing
 * has differed so far. The checks return their differences as text, so an empty string means
 * agreement and failures can simply be joined. Paths go through Key before two trees are compared,
 * so that Windows runs ignore case.
 */
#include "CaseCheck.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "SceneDisk.h"
#include "model/ModelExtract.h"
#include "model/ModelNames.h"
#include "model/ModelReport.h"

namespace {

using Json = nlohmann::ordered_json;

// The members of test's JSON document that the model predicts.
Json ModelDocument(const model::Report& report) {
  // What the report does not hold becomes null rather than 0 or an empty string, so a data file of
  // size 0 stays distinct from an unknown size. Member order matters: ordered_json compares
  // objects in insertion order, so ActualDocument has to add the same members in the same
  // sequence.
  Json document;
  document["data_file"] =
      report.headerHeld ? Json(model::Utf8(model::Decode(report.dataField))) : Json();
  document["data_file_hex"] = report.headerHeld ? Json(Hex(report.dataField)) : Json();
  document["count"] = report.headerHeld ? Json(report.count) : Json();
  document["data_size"] = report.dataSize ? Json(*report.dataSize) : Json();
  document["entries"] = Json::array();
  for (std::size_t k = 0; k < report.entries.size(); ++k) {
    const model::EntryRow& row = report.entries[k];
    // The hex name stops at the field's first NUL, so a field of "AB", NUL, "x" gives only the
    // bytes of "AB". Without a NUL, find returns npos and the whole field is used.
    document["entries"].push_back({{"index", k},
                                   {"name", model::Utf8(row.name)},
                                   {"name_hex", Hex(row.field.substr(0, row.field.find('\0')))},
                                   {"file", model::Utf8(row.file)},
                                   {"offset", row.offset},
                                   {"size", row.size ? Json(*row.size) : Json()},
                                   {"problems", row.problems}});
  }
  document["problems"] = Json::array();
  for (const model::ProblemRow& problem : report.problems) {
    document["problems"].push_back(
        {{"code", problem.code}, {"entry", problem.entry ? Json(*problem.entry) : Json()}});
  }
  return document;
}

// Reduces zarv's document to what ModelDocument predicts. Each problem keeps only its code and
// entry, so further members there are ignored, but entries are copied whole and an extra member in
// one counts as a difference. A missing member makes at() throw, which CheckReport catches.
Json ActualDocument(const Json& actual) {
  Json document;
  for (const char* member : {"data_file", "data_file_hex", "count", "data_size", "entries"}) {
    document[member] = actual.at(member);
  }
  document["problems"] = Json::array();
  for (const Json& problem : actual.at("problems")) {
    document["problems"].push_back({{"code", problem.at("code")}, {"entry", problem.at("entry")}});
  }
  return document;
}

std::string CheckReport(const Outcome& test, const model::Report& report) {
  const Json expected = ModelDocument(report);
  Json actual;
  try {
    actual = ActualDocument(Json::parse(test.out));
  } catch (const std::exception& error) {
    // Reached both for output that is not JSON and for JSON that lacks an expected member. There
    // is nothing to compare then, so the raw output and the error text are returned instead, and
    // the status is not looked at.
    return std::string("test --json printed no document: ") + error.what() + "\n" + test.out +
           test.err;
  }
  std::string failure;
  if (test.status != report.status) {
    failure += "test exits " + std::to_string(test.status) + ", the model says " +
               std::to_string(report.status) + "\n";
  }
  if (actual != expected) {
    failure += "test --json:\n  " + actual.dump() + "\nthe model:\n  " + expected.dump() + "\n";
  }
  return failure;
}

// Windows finds a name whatever its case, so there paths compare ignoring case.
std::string Key(const std::string& path, model::System system) {
  return system == model::System::Windows ? model::Utf8(model::Upper(model::FromUtf8(path))) : path;
}

// Two paths that differ only in case fall together on Windows, and the later one in the map's
// order stays.
Tree Keyed(const Tree& tree, model::System system) {
  Tree keyed;
  for (const auto& path : tree) keyed[Key(path.first, system)] = path.second;
  return keyed;
}

// The output folder as the model says, the rest of the tree as before.
std::string CheckTree(const Tree& before, const Tree& actual, const model::Scene& scene,
                      const model::ExtractResult& result, model::System system) {
  // Both trees are keyed the same way, and any path built below must pass through Key too, or it
  // would never match on Windows.
  const Tree after = Keyed(actual, system);
  const std::string& output = scene.extract.output;
  Tree expected = Keyed(before, system);
  const std::string& base = output;
  PathState folder;
  folder.folder = true;
  if (result.folderMade) {
    // The folder and its missing parents are made.
    for (std::size_t at = base.find('/'); at != std::string::npos; at = base.find('/', at + 1)) {
      // emplace leaves a path that existed before as it was. For the output "a/b/c" the loop adds
      // "a" and "a/b", and the line after it adds "a/b/c" itself.
      expected.emplace(Key(base.substr(0, at), system), folder);
    }
    expected.emplace(Key(base, system), folder);
  }
  for (const auto& file : result.written) {
    PathState state;
    state.size = file.second.size();
    state.bytes = file.second;
    // Assignment, unlike emplace above, replaces the earlier state, since a written file may take
    // the place of an old one.
    expected[Key(base + "/" + file.first, system)] = state;
  }
  std::string failure;
  if (result.manifestName) {
    const std::string path = Key(base + "/" + *result.manifestName, system);
    const auto found = after.find(path);
    if (found == after.end() || !found->second.bytes) {
      failure += "no manifest " + path + "\n";
    } else {
      Json manifest;
      try {
        manifest = Json::parse(*found->second.bytes);
      } catch (const std::exception& error) {
        failure += "the manifest is no JSON: " + std::string(error.what()) + "\n";
      }
      if (manifest != result.manifest) {
        failure +=
            "manifest:\n  " + manifest.dump() + "\nthe model:\n  " + result.manifest.dump() + "\n";
      }
      // The manifest was compared as JSON, so its spacing is not prescribed. Taking over the state
      // found keeps the byte comparison below from reporting it again.
      expected[path] = found->second;
    }
  }
  // Two passes are needed: this one finds paths that are missing or differ, the next one finds
  // paths that nobody predicted, such as an incomplete file left behind.
  for (const auto& path : expected) {
    const auto found = after.find(path.first);
    if (found == after.end()) {
      failure += "missing afterwards: " + path.first + " (" + Describe(path.second) + ")\n";
    } else if (!(found->second == path.second)) {
      failure += path.first + " is " + Describe(found->second) + ", the model says " +
                 Describe(path.second) + "\n";
    }
  }
  for (const auto& path : after) {
    if (expected.count(path.first) == 0) {
      failure += "there afterwards but not in the model: " + path.first + " (" +
                 Describe(path.second) + ")\n";
    }
  }
  return failure;
}

// Where zarv runs, and the index as it is given there.
std::string RunFolder(const std::string& folder, const model::Scene& scene) {
  return scene.extract.fromArchiveFolder ? folder + "/" + scene.archiveFolder : folder;
}

// pack of the output folder into a folder of its own gives back the archive's
// two files byte for byte, and leaves the output folder as it was.
std::string CheckRoundTrip(Build build, const std::string& folder, const model::Scene& scene,
                           const model::Report& report, const model::ExtractResult& result,
                           model::System system) {
  const std::string& output = scene.extract.output;
  const Tree extracted = Snapshot(folder);
  // Despite its name this is the exit status expected of pack: 0 when all goes in, 1 when
  // something directly in the output folder is left out, 2 when pack refuses.
  int leftOut = 0;
  for (const auto& path : extracted) {
    if (!model::IsBelow(path.first, output) || path.first == output) continue;
    const std::string name = path.first.substr(output.size() + 1);
    // What is no regular file is left out with a warning as well.
    if (name.find('/') == std::string::npos &&
        (path.second.folder || path.second.link ||
         model::PackLeavesOut(name, result.manifest, system)))
      leftOut = 1;
  }
  const std::string dataName = model::Utf8(model::Decode(report.dataField));
  // An index that is its own data file cannot be packed into two files: pack
  // refuses it and writes nothing.
  const bool ownData = model::SameIgnoringCase(dataName, scene.indexName);
  // Set after the loop so that the refusal overrides a 1 found there.
  if (ownData) leftOut = 2;
  std::filesystem::create_directory(folder + "/packed");
  const Outcome pack =
      RunZarv(build, folder, {"pack", output, "-o", "packed/" + scene.indexName, "-q"});
  std::string failure;
  if (pack.status != leftOut) {
    failure += "pack exits " + std::to_string(pack.status) + ", the model says " +
               std::to_string(leftOut) + "\n" + pack.err;
  }
  const Tree packed = Snapshot(folder + "/packed");
  // Find's result and report.dataPath are dereferenced unchecked, so both archive files must be in
  // the scene. CheckCase calls this function only for results that are marked packable.
  const auto original = [&](const std::string& path) {
    return scene.Find(path)->content.Read(0, scene.Find(path)->content.size);
  };
  const std::pair<std::string, std::string> files[] = {
      {Key(scene.indexName, system), original(scene.archiveFolder + "/" + scene.indexName)},
      {Key(dataName, system), original(scene.archiveFolder + "/" + *report.dataPath)}};
  Tree expected;
  for (const auto& file : files) {
    // With a refusal expected stays empty, so the size check further down reports whatever pack
    // wrote all the same.
    if (ownData) break;
    PathState state;
    state.size = file.second.size();
    state.bytes = file.second;
    expected[file.first] = state;
  }
  const Tree actual = Keyed(packed, system);
  for (const auto& file : expected) {
    const auto found = actual.find(file.first);
    if (found == actual.end() || !(found->second == file.second)) {
      failure += "packed " + file.first + " is " +
                 (found == actual.end() ? "missing" : Describe(found->second)) +
                 ", the archive's is " + Describe(file.second) + "\n";
    }
  }
  if (actual.size() != expected.size()) failure += "pack wrote more than the two files\n";
  // The packed folder was made after the first snapshot, so it is taken out here before the rest
  // is compared. erase returns the next iterator, which keeps the loop valid while it removes
  // elements.
  Tree after = Snapshot(folder);
  for (auto path = after.begin(); path != after.end();) {
    path = model::IsBelow(path->first, "packed") ? after.erase(path) : std::next(path);
  }
  if (!(after == extracted)) failure += "pack changed what lies outside its new archive\n";
  return failure;
}

}  // namespace

// Must agree with RunFolder. For the index A.HED in folder "arc", zarv either runs inside "arc"
// and gets "A.HED", or runs one level up and gets "arc/A.HED".
std::string IndexArg(const model::Scene& scene) {
  return scene.extract.fromArchiveFolder ? scene.indexName
                                         : scene.archiveFolder + "/" + scene.indexName;
}

std::vector<std::string> ExtractArgs(const model::Scene& scene) {
  const model::ExtractCall& call = scene.extract;
  // Indexed by the numeric value of call.existing, so the order must follow the values of that
  // enumeration.
  static const char* const modes[] = {"replace", "skip", "stop"};
  std::vector<std::string> args = {"extract", IndexArg(scene)};
  // Run from the archive's folder, zarv gets no -o and picks the output folder itself. CheckTree
  // still looks in call.output, so the scene must name that same folder there.
  if (!call.fromArchiveFolder) args.insert(args.end(), {"-o", call.output});
  args.insert(args.end(), {"-q", "--existing", modes[static_cast<int>(call.existing)]});
  if (call.strict) args.push_back("--strict");
  if (!call.manifest) args.push_back("--no-manifest");
  args.insert(args.end(), call.patterns.begin(), call.patterns.end());
  return args;
}

std::string CheckCase(Build build, const std::string& folder, const model::Scene& scene) {
  WriteScene(folder, scene);
  const std::string run = RunFolder(folder, scene);
  const model::System system =
      build == Build::Windows ? model::System::Windows : model::System::Linux;
  const model::Report report = model::PredictReport(scene, system);

  // Taken before test runs and used for extract as well: test must change nothing, so one snapshot
  // serves as the starting point of both.
  const Tree before = Snapshot(folder);
  std::string failure =
      CheckReport(RunZarv(build, run, {"test", IndexArg(scene), "--json"}), report);
  const Tree tested = Snapshot(folder);
  if (!(tested == before)) failure += "test changed the tree\n";

  const model::ExtractResult result = model::PredictExtract(scene, report, system);
  const Outcome extract = RunZarv(build, run, ExtractArgs(scene));
  if (extract.status != result.status) {
    failure += "extract exits " + std::to_string(extract.status) + ", the model says " +
               std::to_string(result.status) + "\n" + extract.err;
  }
  if (!extract.out.empty()) failure += "extract printed on standard output: " + extract.out + "\n";
  failure += CheckTree(before, Snapshot(folder), scene, result, system);
  // Packing an output folder that already differs from the model would only add failures that
  // follow from the first.
  if (failure.empty() && result.packable) {
    failure += CheckRoundTrip(build, folder, scene, report, result, system);
  }
  return failure;
}
