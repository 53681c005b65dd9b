#include "ProgressPlace.h"

#include <algorithm>

namespace {

bool Holds(const RECT& room, SIZE window) {
  return room.right - room.left >= window.cx && room.bottom - room.top >= window.cy;
}

// The part of the work area on the first side of the main dialog that holds
// the window; the whole work area when none does.
RECT RoomBeside(const RECT& main, const RECT& work, SIZE window) {
  const RECT sides[] = {
      {work.left, std::max(main.bottom, work.top), work.right, work.bottom},  // below
      {std::max(main.right, work.left), work.top, work.right, work.bottom},   // right
      {work.left, work.top, work.right, std::min(main.top, work.bottom)},     // above
      {work.left, work.top, std::min(main.left, work.right), work.bottom},    // left
  };
  for (const RECT& side : sides) {
    if (Holds(side, window)) return side;
  }
  return work;
}

LONG Clamp(LONG value, LONG low, LONG high) { return std::max(low, std::min(value, high)); }

}  // namespace

POINT ProgressPlace(const RECT& mainDialog, const RECT& workArea, SIZE window, int step, int slot) {
  const RECT room = RoomBeside(mainDialog, workArea, window);
  // As near the main dialog's corner as the room allows; a window larger than
  // the work area keeps its top-left corner inside.
  const LONG lastX = std::max(room.left, room.right - window.cx);
  const LONG lastY = std::max(room.top, room.bottom - window.cy);
  POINT place = {Clamp(mainDialog.left, room.left, lastX), Clamp(mainDialog.top, room.top, lastY)};
  for (int k = 0; k < slot; ++k) {
    place.x = place.x + step > lastX ? room.left : place.x + step;
    place.y = place.y + step > lastY ? room.top : place.y + step;
  }
  return place;
}
