#include "DialogRunModel.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace hostile {

namespace {

const int OPEN = 1;
const int READ = 2;
const int OPEN_READ = 3;

// Goes through unsigned char because plain char may be signed; 0x95 would then be negative and
// fail the range tests.
unsigned Byte(const Bytes& bytes, std::size_t at) { return static_cast<unsigned char>(bytes[at]); }

bool IsLead(unsigned byte) {
  return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}
bool IsTrail(unsigned byte) {
  return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}

// One character of code page 932 at a time: its length in bytes, 0 where the
// bytes are no character.
std::size_t CharacterAt(const Bytes& text, std::size_t at) {
  const unsigned byte = Byte(text, at);
  // 0x95 0x5C gives 2; 0x95 as the last byte gives 0.
  if (IsLead(byte)) return at + 1 < text.size() && IsTrail(Byte(text, at + 1)) ? 2 : 0;
  if (byte == 0xA0 || byte >= 0xFD) return 0;
  return 1;
}

bool IsText(const Bytes& text) {
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = CharacterAt(text, at);
    if (length == 0) return false;
    at += length;
  }
  return true;
}

char Upper(char ch) { return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch; }

Bytes UpperAscii(const Bytes& text) {
  Bytes upper = text;
  for (std::size_t at = 0; at < upper.size(); ++at) {
    if (IsLead(Byte(upper, at))) {
      // Steps over the trail byte: 0x83 0x61 must not turn into 0x83 0x41, another character.
      ++at;
    } else {
      upper[at] = Upper(upper[at]);
    }
  }
  return upper;
}

bool SameName(const Bytes& a, const Bytes& b) { return UpperAscii(a) == UpperAscii(b); }

bool IsDevice(const Bytes& name) {
  // Just the part before the first dot counts: "nul .txt" becomes "NUL", while COM0 passes as an
  // ordinary name.
  Bytes base = UpperAscii(name.substr(0, name.find('.')));
  while (!base.empty() && base.back() == ' ') base.pop_back();
  for (const char* device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"}) {
    if (base == device) return true;
  }
  return base.size() == 4 && (base.compare(0, 3, "COM") == 0 || base.compare(0, 3, "LPT") == 0) &&
         base[3] >= '1' && base[3] <= '9';
}

bool IsRefusedEntryName(const Bytes& name) {
  if (name.empty() || !IsText(name)) return true;
  bool endsInDotOrSpace = false;
  for (std::size_t at = 0; at < name.size();) {
    const std::size_t length = CharacterAt(name, at);
    if (length == 1) {
      const char ch = name[at];
      if ((ch >= 1 && ch <= 31) || std::strchr(":\\/<>\"|?*", ch) != nullptr) return true;
    }
    // Set anew for each character, so after the loop it tells about the last one.
    endsInDotOrSpace = length == 1 && (name[at] == '.' || name[at] == ' ');
    at += length;
  }
  return endsInDotOrSpace || IsDevice(name);
}

bool IsRefusedDataName(const Bytes& name) {
  if (!IsText(name)) return true;
  std::size_t lastPart = 0;
  // The IsText check above ensures a step of 1 or 2; a length of 0 would keep this loop in place.
  for (std::size_t at = 0; at < name.size(); at += CharacterAt(name, at)) {
    const char ch = name[at];
    if (CharacterAt(name, at) == 1 && (ch == '\\' || ch == '/' || ch == ':')) lastPart = at + 1;
  }
  return IsDevice(name.substr(lastPart));
}

// Little-endian: the bytes 34 12 give 0x1234. The caller must have checked that they lie inside
// the string.
std::uint32_t Le(const Bytes& bytes, std::size_t at, int width) {
  std::uint32_t value = 0;
  for (int i = width - 1; i >= 0; --i) value = value << 8 | Byte(bytes, at + i);
  return value;
}

Bytes TextOf(const Bytes& bytes, std::size_t at, std::size_t width) {
  const Bytes field = bytes.substr(at, width);
  return field.substr(0, field.find('\0'));
}

RunOutcome Returned(int result) { return RunOutcome{true, result, 0, Bytes()}; }
RunOutcome Reported(int kind, const Bytes& path) { return RunOutcome{false, 0, kind, path}; }

// The name the tree holds for name, in whatever case; end() when none.
Tree::iterator Find(Tree& tree, const Bytes& name) {
  // The map is ordered by exact bytes, so a search that ignores case has to look at the entries
  // one by one.
  for (Tree::iterator it = tree.begin(); it != tree.end(); ++it) {
    if (SameName(it->first, name)) return it;
  }
  return tree.end();
}

}  // namespace

RunPrediction PredictRun(const Case& c, const Bytes& archiveFolder, const Bytes& outputFolder,
                         const Tree& output) {
  RunPrediction prediction = {Returned(0), output};
  const Bytes& index = c.index;
  if (index.size() < 17) return {Returned(1), output};
  const std::uint32_t count = Le(index, 15, 2);
  // The closing record is not in the count: 3 entries need 17 + 80 = 97 bytes.
  if (index.size() < 17 + 20 * (count + 1)) return {Returned(1), output};
  std::vector<Bytes> names;
  std::vector<std::uint32_t> offsets;
  for (std::uint32_t k = 0; k <= count; ++k) {
    names.push_back(TextOf(index, 17 + 20 * k, 16));
    offsets.push_back(Le(index, 17 + 20 * k + 16, 4));
    // Equal offsets pass as an empty entry. Ascending order keeps the size below from wrapping.
    if (k > 0 && offsets[k] < offsets[k - 1]) return {Returned(1), output};
  }

  const Bytes dataName = TextOf(index, 0, 15);
  const Bytes dataPath = archiveFolder + dataName;
  if (IsRefusedDataName(dataName) || c.data.kind == DATA_MISSING) {
    return {Reported(OPEN_READ, dataPath), output};
  }

  // The run holds the index file and the data file open, unshared.
  std::vector<Bytes> held;
  if (c.output == OUTPUT_IN_ARCHIVE_FOLDER) held = {c.indexName, dataName};
  for (std::uint32_t k = 0; k < count; ++k) {
    const Bytes outputPath = outputFolder + names[k];
    if (IsRefusedEntryName(names[k])) {
      // Returns the copy of the tree, so files written for earlier entries stay in the prediction.
      prediction.outcome = Reported(OPEN, outputPath);
      return prediction;
    }
    const std::uint64_t size = offsets[k + 1] - offsets[k];
    // An entry that ends exactly at the file's length passes. An empty entry that starts beyond it
    // is reported too.
    if (offsets[k] + size > c.data.length) {
      prediction.outcome = Reported(READ, dataPath);
      return prediction;
    }
    // Searches the tree as it stands now, so a repeated name finds the file an earlier entry wrote
    // and replaces its bytes.
    Tree::iterator existing = Find(prediction.output, names[k]);
    bool creatable = c.output != OUTPUT_MISSING;
    for (const Bytes& name : held) creatable = creatable && !SameName(name, names[k]);
    if (existing != prediction.output.end()) {
      creatable = creatable && !existing->second.folder && !existing->second.readOnly;
    }
    if (!creatable) {
      prediction.outcome = Reported(OPEN, outputPath);
      return prediction;
    }
    const Node written = {false, false, DataBytes(c.data, offsets[k], size)};
    if (existing != prediction.output.end()) {
      existing->second = written;
    } else {
      prediction.output[names[k]] = written;
    }
  }
  return prediction;
}

std::string DescribeOutcome(const RunOutcome& outcome) {
  if (outcome.returned) return "returned " + std::to_string(outcome.result);
  return "fatal report of kind " + std::to_string(outcome.kind) + " for " + outcome.path;
}

}  // namespace hostile
