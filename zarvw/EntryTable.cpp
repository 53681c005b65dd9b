/*
 * Loads an archive's index and keeps the rows that a list view draws from it. Open builds the name
 * texts, and Arrange derives rows_ from the filter and the sort order; Filter and Sort store their
 * setting and run Arrange again. A row number is a place in rows_, and the value there is the
 * entry's index into both names_ and the archive's entries. Open, Filter and Sort renumber the
 * rows, so a row number must not be kept across them.
 */
#include "EntryTable.h"

#include <algorithm>
#include <cwchar>

#include "OpenArchive.h"
#include "Messages.h"
#include "Pattern.h"
#include "ProblemList.h"
#include "Report.h"
#include "Utf8.h"
#include "Wide.h"

using namespace zarv;

EntryTable::EntryTable() = default;
EntryTable::~EntryTable() = default;

void EntryTable::Open(const std::string& indexPath) {
  Close();
  archive_ = std::make_unique<Archive>(OpenArchive(indexPath));
  indexPath_ = indexPath;
  const std::uint32_t count = Entries();
  names_.reserve(count);
  for (std::uint32_t k = 0; k < count; ++k) {
    // As zarv list shows it: escaped, so that no name can pass for another
    // or for more than one, and the safe name after it where they differ.
    const std::string name = EntryNameText(*archive_, k);
    const std::string file(EntryFile(*archive_, k));
    names_.push_back(WideOf(file == name ? Escaped(name) : Escaped(name) + " -> " + Escaped(file)));
  }
  Arrange();
}

// The pattern and the sort order stay, so the next Open arranges by them.
void EntryTable::Close() {
  archive_.reset();
  indexPath_.clear();
  names_.clear();
  rows_.clear();
}

// False with nothing open, so a caller that needs a usable archive tests IsOpen as well.
bool EntryTable::Broken() const {
  return archive_ && (!archive_->indexOpened || HasStructuralProblem(*archive_));
}

std::uint32_t EntryTable::Entries() const {
  return archive_ ? static_cast<std::uint32_t>(archive_->entries.size()) : 0;
}

// An unknown size counts as 0 in totals and in sorting, though Text shows it as "-". The archive
// must be open and the index in range.
std::uint64_t EntryTable::SizeOf(std::uint32_t entry) const {
  const Entry& e = archive_->entries[entry];
  return e.sizeKnown ? e.size : 0;
}

std::uint64_t EntryTable::TotalSize() const {
  std::uint64_t total = 0;
  for (std::uint32_t k = 0; k < Entries(); ++k) total += SizeOf(k);
  return total;
}

static std::wstring CodesOf(const Entry& entry) {
  std::wstring codes;
  for (int c = 0; c < PROBLEM_CODE_COUNT; ++c) {
    if (!entry.problems.Has(static_cast<ProblemCode>(c))) continue;
    if (!codes.empty()) codes += L", ";
    codes += WideOf(CodeName(static_cast<ProblemCode>(c)));
  }
  return codes;
}

std::wstring EntryTable::Text(std::uint32_t row, Column column) const {
  const std::uint32_t k = rows_[row];
  const Entry& entry = archive_->entries[k];
  switch (column) {
    case Column::Index:
      return std::to_wstring(k);
    case Column::Name:
      return names_[k];
    case Column::Size:
      return entry.sizeKnown ? std::to_wstring(entry.size) : L"-";
    case Column::Offset:
      return std::to_wstring(entry.offset);
    case Column::Problems:
      return CodesOf(entry);
  }
  return std::wstring();
}

void EntryTable::Filter(const std::wstring& pattern) {
  pattern_ = pattern;
  Arrange();
}

void EntryTable::Sort(Column column, bool ascending) {
  sortColumn_ = column;
  ascending_ = ascending;
  Arrange();
}

// The entries that match the pattern, in the chosen order; ties in index order.
void EntryTable::Arrange() {
  rows_.clear();
  if (!archive_) return;
  const std::uint32_t count = Entries();
  const std::u32string pattern = DecodeUtf8(Utf8Of(pattern_));
  rows_.reserve(count);
  for (std::uint32_t k = 0; k < count; ++k) {
    // The decoded name is matched, not the text in names_, so escapes and the " -> " part play no
    // role in the filter.
    if (pattern.empty() || MatchesPattern(pattern, DecodedEntryName(*archive_, k))) {
      rows_.push_back(k);
    }
  }
  const std::vector<Entry>& entries = archive_->entries;
  // Ties fall back on the index, so two different entries never compare equal and std::sort, which
  // is not stable, still gives one fixed order. Entries 2 and 5 of 100 bytes each come as 2, 5.
  const auto before = [&](std::uint32_t a, std::uint32_t b) {
    switch (sortColumn_) {
      case Column::Index:
        return a < b;
      case Column::Name: {
        const int order = _wcsicmp(names_[a].c_str(), names_[b].c_str());
        return order != 0 ? order < 0 : a < b;
      }
      case Column::Size:
        return SizeOf(a) != SizeOf(b) ? SizeOf(a) < SizeOf(b) : a < b;
      case Column::Offset:
        return entries[a].offset != entries[b].offset ? entries[a].offset < entries[b].offset
                                                      : a < b;
      case Column::Problems: {
        const std::wstring first = CodesOf(entries[a]), second = CodesOf(entries[b]);
        return first != second ? first < second : a < b;
      }
    }
    return a < b;
  };
  if (ascending_) {
    std::sort(rows_.begin(), rows_.end(), before);
  } else {
    // Swapped arguments keep the order strict, where a negated result would put an entry before
    // itself. The list is the exact reverse of the ascending one, so the tie above comes as 5, 2.
    std::sort(rows_.begin(), rows_.end(),
              [&](std::uint32_t a, std::uint32_t b) { return before(b, a); });
  }
}

std::vector<std::wstring> EntryTable::ProblemLines(std::uint32_t most,
                                                   ProblemCounts* counts) const {
  std::vector<std::wstring> lines;
  *counts = ProblemCounts();
  if (!archive_) return lines;
  ForEachProblem(*archive_, [&](const Problem& problem) {
    const Severity severity = SeverityOf(problem.code);
    // Counted before the limit is tested: with `most` at 200 and 230 problems, 200 lines come back
    // but the counts add up to 230.
    ++(severity == Severity::Error     ? counts->errors
       : severity == Severity::Warning ? counts->warnings
                                       : counts->notes);
    if (lines.size() < most) {
      lines.push_back(
          WideOf(std::string(SeverityName(severity)) + ": " + ProblemLine(*archive_, problem)));
    }
  });
  return lines;
}
