#pragma once
// The opened archive as the list shows it: zarv's reading of the index, and
// the rows that the filter and the sort order leave, each an entry's index.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zarv {
struct Archive;
}

enum class Column { Index, Name, Size, Offset, Problems };
constexpr int COLUMN_COUNT = 5;

struct ProblemCounts {
  std::uint32_t errors = 0, warnings = 0, notes = 0;
};

class EntryTable {
 public:
  EntryTable();
  ~EntryTable();

  // Reads the index (UTF-8 path) and its data file; replaces what was open.
  void Open(const std::string& indexPath);
  void Close();
  bool IsOpen() const { return archive_ != nullptr; }
  const zarv::Archive& Opened() const { return *archive_; }
  const std::string& IndexPath() const { return indexPath_; }
  // An index that cannot be read, or entries that are unknown or unreadable.
  bool Broken() const;

  std::uint32_t Entries() const;
  std::uint32_t Rows() const { return static_cast<std::uint32_t>(rows_.size()); }
  std::uint32_t EntryAt(std::uint32_t row) const { return rows_[row]; }
  std::wstring Text(std::uint32_t row, Column column) const;
  std::uint64_t SizeOf(std::uint32_t entry) const;
  std::uint64_t TotalSize() const;

  // zarv's pattern ('*', '?', other characters ignoring case) on the decoded
  // name; an empty pattern shows every entry.
  void Filter(const std::wstring& pattern);
  void Sort(Column column, bool ascending);

  // The problems, most severe first, one line each as zarv test gives them:
  // at most `most` lines, and the counts of all.
  std::vector<std::wstring> ProblemLines(std::uint32_t most, ProblemCounts* counts) const;

 private:
  void Arrange();

  std::unique_ptr<zarv::Archive> archive_;
  std::string indexPath_;
  std::vector<std::wstring> names_;  // the name column, made once at opening
  std::vector<std::uint32_t> rows_;
  std::wstring pattern_;
  Column sortColumn_ = Column::Index;
  bool ascending_ = true;
};
