// Where a progress window goes beside the main dialog: its side, its cascade
// and the wrap inside the work area.
#include "ProgressPlace.h"

#include <gtest/gtest.h>

namespace {

const SIZE kWindow = {300, 120};
const int kStep = 25;

struct PlaceCase {
  const char* name;
  RECT mainDialog;
  RECT workArea;
  int slot;
  POINT expected;
};

const PlaceCase kCases[] = {
    {"BelowTheMainDialog", {400, 300, 550, 370}, {0, 0, 1024, 768}, 0, {400, 370}},
    {"CascadingFromThere", {400, 300, 550, 370}, {0, 0, 1024, 768}, 2, {450, 420}},
    // The room below runs from y 370 to 768: slot 12 would end below it and
    // wraps to that room's top.
    {"WrappingToTheRoomsTop", {400, 300, 550, 370}, {0, 0, 1024, 768}, 12, {700, 370}},
    {"KeptInsideOnTheRight", {900, 300, 1000, 370}, {0, 0, 1024, 768}, 0, {724, 370}},
    {"RightWithNoRoomBelow", {100, 400, 250, 470}, {0, 0, 640, 560}, 0, {250, 400}},
    {"RightAndUpWhereTheBottomIsNear", {100, 500, 250, 550}, {0, 0, 640, 560}, 0, {250, 440}},
    {"AboveWithNoRoomBelowOrRight", {400, 400, 550, 470}, {0, 0, 640, 560}, 0, {340, 280}},
    {"LeftWithNoRoomElsewhere", {320, 50, 600, 470}, {0, 0, 640, 500}, 0, {20, 50}},
    {"OnAMonitorOfItsOwn", {1500, 100, 1650, 170}, {1024, 0, 2048, 768}, 1, {1525, 195}},
    {"OverTheMainDialogOnlyWithNoRoomBeside", {0, 0, 320, 240}, {0, 0, 320, 240}, 0, {0, 0}},
};

class ProgressPlacing : public testing::TestWithParam<PlaceCase> {};

TEST_P(ProgressPlacing, PutsTheWindowWhereExpected) {
  const PlaceCase& c = GetParam();
  const POINT place = ProgressPlace(c.mainDialog, c.workArea, kWindow, kStep, c.slot);
  EXPECT_EQ(place.x, c.expected.x);
  EXPECT_EQ(place.y, c.expected.y);
}

INSTANTIATE_TEST_SUITE_P(Sides, ProgressPlacing, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<PlaceCase>& info) {
                           return std::string(info.param.name);
                         });

// Whatever the slot, a window that fits beside the main dialog stays inside
// the work area and off the main dialog.
TEST(ProgressPlace, NeverLeavesTheWorkAreaNorCoversTheMainDialog) {
  const RECT work = {0, 0, 640, 480};
  const RECT mains[] = {{245, 205, 395, 275}, {0, 0, 150, 70}, {490, 410, 640, 480}};
  for (const RECT& main : mains) {
    for (int slot = 0; slot < 32; ++slot) {
      const POINT p = ProgressPlace(main, work, kWindow, kStep, slot);
      const RECT window = {p.x, p.y, p.x + kWindow.cx, p.y + kWindow.cy};
      RECT overlap;
      EXPECT_TRUE(window.left >= work.left && window.top >= work.top &&
                  window.right <= work.right && window.bottom <= work.bottom)
          << slot << " at " << p.x << "," << p.y;
      EXPECT_FALSE(IntersectRect(&overlap, &window, &main)) << slot << " at " << p.x << "," << p.y;
    }
  }
}

}  // namespace
