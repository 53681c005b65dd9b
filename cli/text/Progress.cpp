/*
 * Counts entries and bytes as they are done and shows them on one line of standard error, redrawn
 * in place. Each step goes to Draw, which tells the watcher first and then decides whether a
 * drawing is due; Finish wipes the line, at the latest when the object is destroyed.
 */
#include "Progress.h"

#include <cstdio>
#include <string>
#include <utility>

#include "Messages.h"
#include "Platform.h"

namespace zarv {

static ProgressWatcher& Watcher() {
  static ProgressWatcher watcher;
  return watcher;
}

void WatchProgress(ProgressWatcher watcher) { Watcher() = std::move(watcher); }

Progress::Progress(bool shown, std::uint32_t entries, std::uint64_t bytes)
    : shown_(shown), entries_(entries), bytes_(bytes), start_(Clock::now()), lastDraw_(start_) {}

Progress::~Progress() { Finish(); }

void Progress::AddBytes(std::uint64_t bytes) {
  bytesDone_ += bytes;
  Draw(false);
}

void Progress::EntryDone() {
  ++entriesDone_;
  Draw(false);
}

static std::string Duration(double seconds) {
  // Adding 0.5 rounds to the nearest second: 125.6 becomes 126, shown as 2:06.
  const long whole = static_cast<long>(seconds + 0.5);
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
  return text;
}

void Progress::Draw(bool now) {
  // Ahead of both returns, so a watcher hears of every step even when nothing is drawn.
  if (Watcher()) Watcher()({entriesDone_, entries_, bytesDone_, bytes_});
  if (!shown_) return;
  const Clock::time_point at = Clock::now();
  // lastDraw_ begins as the start time, so unless now is set nothing is drawn in the first 100 ms.
  if (!now && at - lastDraw_ < std::chrono::milliseconds(100)) return;
  lastDraw_ = at;
  const double seconds = std::chrono::duration<double>(at - start_).count();
  const double rate = seconds > 0 ? bytesDone_ / seconds : 0;
  std::string line = "\r" + std::to_string(entriesDone_) + "/" + std::to_string(entries_) +
                     " entries  " + Amount(bytesDone_) + " of " + Amount(bytes_) + "  " +
                     Amount(static_cast<std::uint64_t>(rate)) + "/s";
  if (rate > 0) line += "  " + Duration((bytes_ - bytesDone_) / rate) + " left";
  // Spaces clear what a longer line left; no console needs escape codes for it.
  const std::size_t length = line.size();
  if (length < drawnLength_) line.append(drawnLength_ - length, ' ');
  // The length without the padding is enough, since those spaces have already cleared the rest.
  drawnLength_ = length;
  platform::WriteText(platform::Stream::Err, line);
  drawn_ = true;
}

void Progress::Finish() {
  // After a call to Finish, the destructor's own call finds nothing left to wipe.
  if (!drawn_) return;
  platform::WriteText(platform::Stream::Err, "\r" + std::string(drawnLength_, ' ') + "\r");
  drawn_ = false;
}

}  // namespace zarv
