#include "ArchiveDigests.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>

#include "IndexChecks.h"
#include "Messages.h"

namespace zarv {

namespace {

const std::uint64_t SPAN = 8u << 20;
const std::size_t BUFFER = 1u << 20;

struct Range {
  std::uint64_t length;
  platform::Digest* digest;
};

// Ranges that follow one another in one file, read as one span.
struct Span {
  const std::string* path;
  std::uint64_t start;
  std::vector<Range> ranges;
};

// Consecutive ranges of one file from start, grouped into spans of about SPAN bytes.
void AddSpans(const std::string& path, std::uint64_t start, const std::vector<Range>& ranges,
              std::vector<Span>* spans) {
  Span span{&path, start, {}};
  std::uint64_t length = 0;
  for (const Range& range : ranges) {
    span.ranges.push_back(range);
    length += range.length;
    if (length >= SPAN) {
      spans->push_back(span);
      span = Span{&path, span.start + length, {}};
      length = 0;
    }
  }
  if (!span.ranges.empty()) spans->push_back(span);
}

void AddArchive(const Archive& archive, ArchiveDigests* digests, std::vector<Span>* spans) {
  const std::uint64_t size = *archive.dataSize;
  const std::uint32_t closing = ClosingOffset(archive);
  const std::uint32_t first = archive.entries.empty() ? closing : archive.entries[0].offset;
  digests->entries.resize(archive.entries.size());
  std::vector<Range> data = {{hed::BytesBeforeFirst(first, size), &digests->before}};
  for (std::size_t k = 0; k < archive.entries.size(); ++k) {
    data.push_back({archive.entries[k].size, &digests->entries[k]});
  }
  data.push_back({hed::BytesAfterClosing(closing, size), &digests->after});
  AddSpans(archive.dataPath, 0, data, spans);
  AddSpans(archive.indexPath, hed::IndexLength(archive.header.count),
           {{hed::TrailerLength(archive.indexSize, archive.header.count), &digests->trailer}},
           spans);
}

class Hashing {
 public:
  explicit Hashing(const std::vector<Span>& spans) : spans_(spans) {}

  void Work() {
    try {
      platform::Sha256 hash;
      std::vector<unsigned char> buffer(BUFFER);
      for (std::size_t next = next_++; next < spans_.size() && !failed_; next = next_++) {
        Digest(spans_[next], &hash, &buffer);
      }
    } catch (...) {
      Fail(std::current_exception(), std::string());
    }
  }

  bool Failed(std::string* why) {
    if (failure_) std::rethrow_exception(failure_);
    *why = why_;
    return failed_;
  }

 private:
  void Digest(const Span& span, platform::Sha256* hash, std::vector<unsigned char>* buffer) {
    platform::File file;
    platform::ErrorCode error = platform::OpenForReading(*span.path, &file);
    std::uint64_t at = span.start;
    for (const Range& range : span.ranges) {
      for (std::uint64_t left = range.length; left > 0 && error == platform::DONE;) {
        std::size_t done = 0;
        error = platform::ReadAt(
            file, at, buffer->data(),
            static_cast<std::size_t>(std::min<std::uint64_t>(left, buffer->size())), &done);
        if (error == platform::DONE && done == 0) {
          Fail(nullptr, "cannot read " + Quoted(*span.path) + ": it ends before byte " +
                            std::to_string(at + left));
          platform::Close(&file);
          return;
        }
        hash->Add(buffer->data(), done);
        at += done;
        left -= done;
      }
      if (error != platform::DONE) break;
      *range.digest = hash->Finish();
    }
    platform::Close(&file);
    if (error != platform::DONE) {
      Fail(nullptr, "cannot read " + Quoted(*span.path) + ": " + platform::DescribeError(error));
    }
  }

  void Fail(std::exception_ptr failure, const std::string& why) {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (failed_) return;
    failed_ = true;
    failure_ = failure;
    why_ = why;
  }

  const std::vector<Span>& spans_;
  std::atomic<std::size_t> next_{0};
  std::atomic<bool> failed_{false};
  std::mutex mutex_;
  std::exception_ptr failure_;
  std::string why_;
};

}  // namespace

bool DigestArchives(const std::vector<const Archive*>& archives,
                    std::vector<ArchiveDigests>* digests, std::string* why) {
  digests->assign(archives.size(), ArchiveDigests());
  std::vector<Span> spans;
  for (std::size_t i = 0; i < archives.size(); ++i)
    AddArchive(*archives[i], &(*digests)[i], &spans);
  Hashing hashing(spans);
  const std::size_t threads =
      std::min<std::size_t>({std::max(1u, std::thread::hardware_concurrency()), 8, spans.size()});
  std::vector<std::thread> workers;
  for (std::size_t t = 1; t < threads; ++t) workers.emplace_back(&Hashing::Work, &hashing);
  hashing.Work();
  for (std::thread& worker : workers) worker.join();
  return !hashing.Failed(why);
}

}  // namespace zarv
