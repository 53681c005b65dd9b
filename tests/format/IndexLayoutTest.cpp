#include "IndexLayout.h"

#include <gtest/gtest.h>

#include <string>

#include "ByteString.h"

namespace {

// The pointer borrows the string's buffer, so the string must outlive its use and stay unchanged.
const std::uint8_t* Raw(const std::string& bytes) {
  return reinterpret_cast<const std::uint8_t*>(bytes.data());
}

TEST(IndexLayout, DecodesTheWorkedExample) {
  const std::string index =
      IndexBytes("PACK.DAT", {{"TITLE.BMP", 0}, {"OPEN.WAV", 300}, {"\xFF\xFEunused\x01", 500}});
  ASSERT_EQ(hed::IndexLength(2), index.size());

  const hed::Header header = hed::DecodeHeader(Raw(index));
  EXPECT_EQ(std::string("PACK.DAT\0\0\0\0\0\0\0", 15),
            std::string(reinterpret_cast<const char*>(header.dataName), 15));
  EXPECT_EQ(2, header.count);

  const hed::Record second = hed::DecodeRecord(Raw(index) + hed::HEADER_SIZE + hed::RECORD_SIZE);
  EXPECT_EQ("OPEN.WAV", std::string(reinterpret_cast<const char*>(second.name)));
  EXPECT_EQ(300u, second.offset);
  EXPECT_EQ(500u, hed::DecodeOffset(Raw(index) + hed::HEADER_SIZE + 2 * hed::RECORD_SIZE));
}

TEST(IndexLayout, ReadsNumbersLittleEndianWithEveryByteCounted) {
  // The bytes all differ and have their top bit set, so a swapped order or a sign-extended byte
  // would show.
  const std::string header = Field("D", 15) + Le16(0xFEDC);
  EXPECT_EQ(0xFEDC, hed::DecodeHeader(Raw(header)).count);
  const std::string record = Field("N", 16) + Le32(0xF1E2D3C4u);
  EXPECT_EQ(0xF1E2D3C4u, hed::DecodeRecord(Raw(record)).offset);
}

TEST(IndexLayout, LengthsCountTheClosingRecord) {
  EXPECT_EQ(37u, hed::IndexLength(0));
  EXPECT_EQ(77u, hed::IndexLength(2));
  // The closing record takes the total to 65536, one more than 16 bits can hold.
  EXPECT_EQ(17u + 20u * 65536u, hed::IndexLength(hed::MAX_COUNT));
  EXPECT_EQ(65536u, hed::RecordCount(hed::MAX_COUNT));
}

TEST(IndexLayout, CountsOnlyWholeRecordsAfterTheHeader) {
  const struct {
    std::uint64_t length;
    std::uint64_t records;
  } cases[] = {{0, 0}, {16, 0}, {17, 0}, {36, 0}, {37, 1}, {56, 1}, {57, 2}, {1000017, 50000}};
  // With 56 bytes, 39 follow the header: one record and 19 bytes that do not count. Lengths below
  // 17 must give 0, not a wrapped difference.
  for (const auto& c : cases) EXPECT_EQ(c.records, hed::RecordsHeld(c.length)) << c.length;
}

TEST(IndexLayout, SizeIsTheNextOffsetLessThisOneModulo2To32) {
  EXPECT_EQ(300u, hed::EntrySize(0, 300));
  EXPECT_EQ(0u, hed::EntrySize(77, 77));
  EXPECT_EQ(0xFFFFFFFFu, hed::EntrySize(1, 0));
}

TEST(IndexLayout, NameEndsAtItsFirstNulOrFillsTheField) {
  const struct {
    std::string field;
    std::size_t length;
  } cases[] = {
      {Field("TITLE.BMP", 16), 9},
      {std::string("AB\0HIDDEN\0\0\0\0\0\0\0", 16), 2},
      {"SIXTEEN_BYTES.AB", 16},
      {Field("", 16), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(c.length, hed::NameLength(Raw(c.field), 16)) << c.field;
}

}  // namespace
