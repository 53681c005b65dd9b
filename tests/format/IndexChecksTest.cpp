#include "IndexChecks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ByteString.h"

namespace {

const std::uint8_t* Raw(const std::string& bytes) {
  return reinterpret_cast<const std::uint8_t*>(bytes.data());
}

TEST(IndexChecks, TellAHeaderTheRecordsAndATrailerByTheIndexLength) {
  const std::uint64_t most = hed::IndexLength(hed::MAX_COUNT);
  const struct {
    std::uint64_t length;
    std::uint16_t count;
    bool header;
    bool records;
    std::uint64_t trailer;
  } cases[] = {
      {0, 0, false, false, 0},
      {16, 0, false, false, 0},
      {17, 0, true, false, 0},
      {36, 0, true, false, 0},
      {37, 0, true, true, 0},
      {38, 0, true, true, 1},
      {76, 2, true, false, 0},
      {77, 2, true, true, 0},
      {100, 2, true, true, 23},
      {most - 1, hed::MAX_COUNT, true, false, 0},
      {most, hed::MAX_COUNT, true, true, 0},
      {most + 5, hed::MAX_COUNT, true, true, 5},
      {1ull << 40, 1, true, true, (1ull << 40) - 57},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.header, hed::HoldsHeader(c.length)) << c.length;
    EXPECT_EQ(c.records, hed::HoldsRecords(c.length, c.count)) << c.length << " " << c.count;
    EXPECT_EQ(c.trailer, hed::TrailerLength(c.length, c.count)) << c.length << " " << c.count;
  }
}

TEST(IndexChecks, FindsTheFirstRecordBelowTheOneBeforeIt) {
  const struct {
    std::vector<std::uint32_t> offsets;
    std::uint32_t first;
  } cases[] = {
      {{0}, hed::NO_RECORD}, {{0, 300, 500}, hed::NO_RECORD}, {{5, 5, 5}, hed::NO_RECORD},
      {{300, 0, 500}, 1},    {{0, 300, 200, 100}, 2},         {{0, 0x80000000u, 0x7FFFFFFFu}, 2},
      {{0, 300, 299}, 2},
  };
  for (const auto& c : cases) {
    std::string records;
    for (std::uint32_t offset : c.offsets) records += Field("E", 16) + Le32(offset);
    EXPECT_EQ(c.first, hed::FirstDecreasingRecord(Raw(records),
                                                  static_cast<std::uint32_t>(c.offsets.size())))
        << c.offsets.size();
  }
}

TEST(IndexChecks, AnEntryIsHeldWhenItEndsWithinTheDataFileCountedBeyond32Bits) {
  const struct {
    std::uint32_t offset;
    std::uint32_t size;
    std::uint64_t dataLength;
    bool held;
  } cases[] = {
      {0, 300, 500, true},
      {300, 200, 500, true},
      {300, 201, 500, false},
      {500, 0, 500, true},
      {501, 0, 500, false},
      {0, 0, 0, true},
      {0xFFFFFFFFu, 1, 0x100000000ull, true},
      {0xFFFFFFFFu, 0xFFFFFFFFu, 0x1FFFFFFFEull, true},
      {0xFFFFFFFFu, 0xFFFFFFFFu, 0x1FFFFFFFDull, false},
      {0x80000000u, 0x80000000u, 0xFFFFFFFFull, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.held, hed::DataFileHolds(c.dataLength, c.offset, c.size))
        << c.offset << "+" << c.size << " in " << c.dataLength;
  }
}

TEST(IndexChecks, CountTheDataFilesBytesOutsideEveryEntry) {
  const struct {
    std::uint32_t offset;
    std::uint64_t dataLength;
    std::uint64_t before;  // when offset is the first entry's
    std::uint64_t after;   // when offset is the closing one
  } cases[] = {
      {0, 500, 0, 500},
      {300, 500, 300, 200},
      {500, 500, 500, 0},
      {600, 500, 500, 0},
      {5, 0, 0, 0},
      {0, 0x100000005ull, 0, 0x100000005ull},
      {0xFFFFFFFFu, 0x100000000ull, 0xFFFFFFFFu, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.before, hed::BytesBeforeFirst(c.offset, c.dataLength))
        << c.offset << " in " << c.dataLength;
    EXPECT_EQ(c.after, hed::BytesAfterClosing(c.offset, c.dataLength))
        << c.offset << " in " << c.dataLength;
  }
}

}  // namespace
