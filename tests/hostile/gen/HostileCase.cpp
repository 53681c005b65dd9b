#include "HostileCase.h"

#include "ByteString.h"
#include "HostileNames.h"

namespace hostile {

// The largest start offset a record's 32 bits can hold. Offsets are worked out in 64 bits and kept
// within it.
static const std::uint64_t TOP_OFFSET = 0xFFFFFFFFu;
static const std::uint64_t FROM_2_31 = 0x80000000u;

// The product with an odd constant differs for each number modulo 2^64, so two numbers under one
// seed start from different states. Number 0 leaves the seed's first output as it is.
static Random CaseRandom(std::uint64_t seed, std::uint64_t number) {
  Random mix(seed);
  return Random(mix.Next() ^ (number * 0xD1B54A32D192ED03ull));
}

// Start offsets of the records, the closing record's last, and the data
// file's length. Entries that the data file holds end within that length, so
// the bytes any run copies stay few even where the offsets lie from 2^31 on.
struct Layout {
  std::vector<std::uint64_t> offsets;
  std::uint64_t dataLength;
  std::uint64_t storedFrom;  // where the data file's stored bytes begin
};

static Layout MakeLayout(Random& random, std::uint32_t entries, bool hostile) {
  Layout layout;
  const bool high = random.Percent(hostile ? 15 : 4);
  std::uint64_t offset = random.Percent(60) ? 0 : random.Below(64);
  if (high) {
    offset =
        random.Percent(40) ? FROM_2_31 - random.Below(64) : FROM_2_31 + random.Below(0x7FF00000);
  }
  layout.storedFrom = high ? offset - random.Below(64) : 0;
  for (std::uint32_t k = 0; k <= entries; ++k) {
    if (k > 0) {
      const std::uint32_t step = random.Percent(12)   ? 0
                                 : random.Percent(85) ? random.Below(200)
                                                      : random.Below(3000);
      offset += step;
      if (offset > TOP_OFFSET) offset = TOP_OFFSET;
    }
    layout.offsets.push_back(offset);
  }
  const std::uint64_t closing = layout.offsets.back();
  layout.dataLength =
      random.Percent(hostile ? 75 : 97)
          ? closing + random.Below(40)
          : layout.storedFrom +
                random.Below(static_cast<std::uint32_t>(closing - layout.storedFrom + 1));

  if (!hostile) return layout;
  std::vector<std::uint64_t>& offsets = layout.offsets;
  if (entries > 0 && random.Percent(8)) {
    // Below its predecessor's: the size would wrap.
    const std::uint32_t k = 1 + random.Below(entries);
    const std::uint64_t before = offsets[k - 1];
    if (before > 0)
      offsets[k] =
          before - 1 - random.Below(before < 1000 ? static_cast<std::uint32_t>(before) : 1000);
  }
  if (random.Percent(6)) {
    // Every offset from one record on moved by 2^31, modulo 2^32.
    for (std::uint32_t k = random.Below(entries + 1); k <= entries; ++k) {
      offsets[k] = (offsets[k] + FROM_2_31) & TOP_OFFSET;
    }
  }
  if (random.Percent(5)) offsets[random.Below(entries + 1)] = TOP_OFFSET - random.Below(16);
  return layout;
}

static Bytes IndexFileName(Random& random) {
  static const char* const names[] = {"SET1.HED", "SET1.HED",     "set2.hed",
                                      "A.HED",    "\x95\x5C.HED", "\x83\x7C\x83\x5C.HED"};
  return random.Pick(names);
}

// The first part of a path in the archive folder: what lies there by that name.
static Bytes FirstPart(const Bytes& path) { return path.substr(0, path.find('\\')); }

// Wine would open such a name as a device, or as another name, so no file is
// written for it.
static bool IsReadableDataName(const Bytes& text) {
  static const char* const refused[] = {"NUL", "COM1.DAT", "SUB\\NUL.DAT"};
  for (const char* name : refused) {
    if (SameIgnoringAsciiCase(text, name)) return false;
  }
  for (char ch : text) {
    const unsigned char byte = static_cast<unsigned char>(ch);
    // Looks at single bytes, trail bytes included, so it also turns down a valid double-byte
    // character that ends in 0xA0.
    if (byte == 0x7F || byte == 0xA0 || byte >= 0xFD || byte == 0x20) return false;
  }
  return !text.empty() && static_cast<unsigned char>(text.back()) < 0x81;
}

static Bytes MakeDataField(Random& random, bool hostile, const Bytes& indexName) {
  Bytes text = "PACK.DAT";
  if (hostile && random.Percent(8)) {
    text = CaseVariant(random, indexName);
  } else if (hostile && random.Percent(40)) {
    text = DataFileName(random);
  }
  // FieldText stops at the NUL, so the garbage behind it does not become part of the name.
  if (text.size() < 15 && random.Percent(15)) return text + '\0' + Garbage(random, 15);
  return text;
}

static DataFile MakeDataFile(Random& random, bool hostile, const Bytes& dataText,
                             const Bytes& indexName, const Layout& layout) {
  DataFile data = {DATA_MISSING, dataText, 0, {}};
  if (SameIgnoringAsciiCase(dataText, indexName)) {
    data.kind = DATA_IS_INDEX;  // its bytes are the index's, filled in last
    return data;
  }
  // From here the data file stays DATA_MISSING, the kind it was given at the start, with the
  // index's name as its path.
  if (!IsReadableDataName(dataText) || random.Percent(hostile ? 8 : 1)) return data;
  data.kind = DATA_FILE;
  if (random.Percent(10)) data.path = CaseVariant(random, dataText);
  data.length = layout.dataLength;
  const std::uint64_t stored = data.length - layout.storedFrom;
  if (stored > 0) data.pieces.push_back({layout.storedFrom, Garbage(random, stored)});
  return data;
}

struct EntryNames {
  std::vector<Bytes> fields;
  std::vector<Bytes> plain;  // texts any file system takes, for existing files
};

static EntryNames MakeNames(Random& random, std::uint32_t entries, bool hostile, const Case& c,
                            const Bytes& dataText) {
  EntryNames names;
  for (std::uint32_t k = 0; k < entries; ++k) {
    Bytes field;
    if (k > 0 && random.Percent(hostile ? 15 : 8)) {
      // A reference into names.fields, copied into field before the push_back below can move the
      // elements.
      const Bytes& earlier = names.fields[random.Below(k)];
      field = random.Percent(50) ? earlier : CaseVariant(random, earlier);
    } else if (hostile && c.output == OUTPUT_IN_ARCHIVE_FOLDER && random.Percent(15)) {
      // Aims an entry at the archive's own files, which lie in the same folder as the output here.
      field = CaseVariant(random, random.Percent(50) ? c.indexName : dataText);
    } else if (hostile && random.Percent(25)) {
      field = HostileName(random);
    } else {
      field = PlainName(random);
      // Kept as the index will give it, cut to 16 bytes, so that an existing file can match the
      // entry's name.
      names.plain.push_back(FieldText(field, 16));
    }
    const Bytes text = FieldText(field, 16);
    if (text.size() < 16 && random.Percent(10)) field = text + '\0' + Garbage(random, 16);
    names.fields.push_back(field);
  }
  return names;
}

static bool TakesExistingName(const Case& c, const Bytes& name) {
  if (name.empty()) return false;
  for (const Existing& existing : c.existing) {
    if (SameIgnoringAsciiCase(existing.name, name)) return false;
  }
  if (c.output != OUTPUT_IN_ARCHIVE_FOLDER) return true;
  // For a data file in a subfolder the first part is that folder, whose name is taken as well.
  return !SameIgnoringAsciiCase(name, c.indexName) &&
         !SameIgnoringAsciiCase(name, FirstPart(c.data.path));
}

static void AddExisting(Random& random, bool hostile, const EntryNames& names, Case* c) {
  if (c->output == OUTPUT_MISSING || !random.Percent(hostile ? 50 : 30)) return;
  const std::uint32_t count = 1 + random.Below(3);
  for (std::uint32_t i = 0; i < count; ++i) {
    Bytes name = FieldText(PlainName(random), 16);
    if (!names.plain.empty() && random.Percent(80)) {
      name = names.plain[random.Below(static_cast<std::uint32_t>(names.plain.size()))];
      if (random.Percent(30)) name = CaseVariant(random, name);
    }
    if (!TakesExistingName(*c, name)) continue;
    const std::uint32_t kind = random.Below(100);
    const ExistingKind existingKind = kind < 70   ? EXISTING_FILE
                                      : kind < 85 ? EXISTING_READ_ONLY
                                                  : EXISTING_FOLDER;
    const Bytes bytes =
        existingKind == EXISTING_FOLDER ? Bytes() : Garbage(random, random.Below(50));
    c->existing.push_back({name, existingKind, bytes});
  }
}

static std::uint32_t EntryCount(Random& random) {
  if (random.Percent(5)) return 0;
  return random.Percent(70) ? 1 + random.Below(8) : 9 + random.Below(32);
}

static Bytes MakeIndex(Random& random, bool hostile, const Bytes& dataField,
                       const EntryNames& names, const Layout& layout) {
  std::vector<IndexRecord> records;
  for (std::size_t k = 0; k < names.fields.size(); ++k) {
    records.push_back({names.fields[k], static_cast<std::uint32_t>(layout.offsets[k])});
  }
  records.push_back({Garbage(random, 16), static_cast<std::uint32_t>(layout.offsets.back())});
  std::uint16_t count = static_cast<std::uint16_t>(names.fields.size());
  // Just the announced count changes; the records stay as many as there are names.
  if (hostile && random.Percent(4)) count = static_cast<std::uint16_t>(random.Below(0x10000));
  Bytes index = IndexBytes(dataField, count, records);
  if (hostile && random.Percent(10)) {
    index.resize(random.Below(static_cast<std::uint32_t>(index.size())));
  } else if (random.Percent(10)) {
    index += Garbage(random, 1 + random.Below(40));
  }
  return index;
}

Case Generate(std::uint64_t seed, std::uint64_t number) {
  Random random = CaseRandom(seed, number);
  Case c;
  c.seed = seed;
  c.number = number;
  const bool hostile = random.Percent(70);
  c.indexName = IndexFileName(random);
  c.output = OUTPUT_SEPARATE;
  if (random.Percent(hostile ? 20 : 8)) c.output = OUTPUT_IN_ARCHIVE_FOLDER;
  // Drawn after the archive-folder choice and replaces it.
  if (hostile && random.Percent(3)) c.output = OUTPUT_MISSING;

  const Bytes dataField = MakeDataField(random, hostile, c.indexName);
  const Bytes dataText = FieldText(dataField, 15);
  const std::uint32_t entries = EntryCount(random);
  const Layout layout = MakeLayout(random, entries, hostile);
  c.data = MakeDataFile(random, hostile, dataText, c.indexName, layout);
  const EntryNames names = MakeNames(random, entries, hostile, c, dataText);
  AddExisting(random, hostile, names, &c);
  c.index = MakeIndex(random, hostile, dataField, names, layout);
  if (c.data.kind == DATA_IS_INDEX) {
    c.data.length = c.index.size();
    if (!c.index.empty()) c.data.pieces.push_back({0, c.index});
  }
  return c;
}

}  // namespace hostile
