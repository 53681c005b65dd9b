#pragma once

// Places for the progress windows of runs that go on at the same time: slot 0
// lies beside the main dialog, each further one cascades from the one before
// (see ProgressPlace). Workers take and give back slots without a lock.
int TakeProgressSlot();
void ReleaseProgressSlot(int slot);
