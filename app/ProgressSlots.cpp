#include "ProgressSlots.h"

#include <atomic>

namespace {

const int kSlotCount = 32;
std::atomic<unsigned> takenSlots(0);

}  // namespace

// The lowest free slot; with every slot taken the last one is shared, and a
// window there may hide another.
int TakeProgressSlot() {
  unsigned taken = takenSlots.load();
  for (;;) {
    int slot = 0;
    while (slot < kSlotCount && (taken & (1u << slot)) != 0) ++slot;
    if (slot == kSlotCount) return kSlotCount - 1;
    if (takenSlots.compare_exchange_weak(taken, taken | (1u << slot))) return slot;
  }
}

void ReleaseProgressSlot(int slot) {
  if (slot >= 0 && slot < kSlotCount) takenSlots.fetch_and(~(1u << slot));
}
