#pragma once

// Places for the progress windows of runs that go on at the same time: slot 0
// lies over the main dialog, each further one below the one before, so that no
// window hides another. Workers take and give back slots without a lock.
int TakeProgressSlot();
void ReleaseProgressSlot(int slot);
